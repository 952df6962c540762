/*
 * Drives the app into an exercise and back out, and reads from the scene tree what the child would
 * see. Opening fills the global launch state first, then starts the loading scene and steps the
 * app until the exercise is there. Leaving and going back press keys or buttons and step until the
 * topic screen is loaded.
 */
#include "tests/support/exercise_launch.h"

#include <gtest/gtest.h>

#include "engine/scene/scenes.h"
#include "learning/sequence_manager.h"
#include "shell/boot/loading_manager.h"
#include "shell/global_state_data.h"

namespace tesslo {

void OpenThroughLoading(Driver& app, const ExerciseInLesson& launch) {
  GlobalStateData::subjectID = launch.subject;
  GlobalStateData::subjectGroupID = launch.subjectGroup;
  GlobalStateData::lessonID = launch.lesson;
  GlobalStateData::exerciseInfo = launch.exercise;
  GlobalStateData::masterdata_version = 1;
  SequenceManager::ShowStart(true);
  LoadingManager::AddBundleList(launch.bundles);
  LoadingManager::StartLoading(launch.scene);
  const std::string scene(EnumName(launch.scene));
  // Either outcome ends the wait: the question comes up, or the scene loads without asking.
  ASSERT_TRUE(app.StepUntil([&] { return app.CanTap("Pair/Yes") || Scenes::IsLoaded(scene); }));
  if (app.CanTap("Pair/Yes")) app.Tap("Pair/Yes");
  app.WaitScene(scene);
}

void LeaveWithBackAt(Driver& app, const std::function<void()>& open,
                     std::initializer_list<double> moments, double keyBefore) {
  for (const double after : moments) {
    SCOPED_TRACE(after);
    open();
    app.Step(after);
    // With `keyBefore` at 1, a moment of 0.5 uses the key and a moment of 1 the button.
    for (int press = 0; press < 2; ++press) after < keyBefore ? app.Key("Escape") : app.Tap("Back");
    app.WaitScene("MainScene");
    app.Step(2);
    EXPECT_TRUE(Scenes::IsLoaded("MainScene")) << "one screen back, not two";
  }
}

bool BackToTheTopics(Driver& app) {
  return app.StepUntil([&] {
    if (Scenes::IsLoaded("MainScene") && !Scenes::IsPending()) return true;
    // No press while a scene change is pending, so each one acts on a settled screen.
    if (!Scenes::IsPending()) app.Key("Escape");
    return false;
  });
}

bool ExerciseOutroIsUp() {
  const Object* done = Scenes::FindObject("Done");
  // An outro still growing, say at scale 0.5, does not count yet.
  return done && done->IsActiveInTree() && done->LocalScale().x > 0.99f;
}

bool ShowsClearedMark(const std::string& button) {
  const Object* item = Scenes::FindObject(button, Search::All);
  const Object* mark = item ? item->FindChild("Cleared") : nullptr;
  return mark && mark->IsActiveInTree();
}

}  // namespace tesslo
