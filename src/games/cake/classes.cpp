/*
 * Lists the component classes of the cake addition activity and quiz in one RegisterClasses call,
 * so the engine learns them together.
 */
#include "engine/core/register_classes.h"
#include "games/cake/addition_activity_manager.h"
#include "games/cake/addition_quiz_manager.h"

namespace tesslo {

void RegisterCakeClasses() {
  using namespace TessloExerciseCake;
  // CakeTray is left out because its pure virtual methods keep it from being instantiated.
  RegisterClasses<AdditionActivityQuestion, AdditionQuizQuestion, AdditionActivityQuestionPanel,
                  AdditionQuizQuestionPanel, AdditionActivityCake, AdditionActivitySamples,
                  AdditionQuizSamples, AdditionQuizNumber, AdditionQuizNumberPanel,
                  AdditionActivityManager, AdditionQuizManager>();
}

}  // namespace tesslo
