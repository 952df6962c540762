/// What the cake activity and the cake quiz have in common: the row, the voice that says numbers
/// and signs, the review that lights the equation part by part, the move to the next question, the
/// back button and the end record.
#pragma once

#include "content/masterdata/tables/tesslo2_stem_addition_quiz.h"
#include "engine/ui/text.h"
#include "games/cake/cake_equation.h"
#include "games/cake/cake_tray.h"
#include "games/common/exercise_back_button.h"

namespace tesslo::TessloExerciseCake {

class CakeGame : public Component {
 public:
  static constexpr int kVoiceSource = 0;
  static constexpr int kEffectSource = 1;
  static constexpr int kMusicSource = 2;
  static constexpr char kRowName[] = "MasterInfoTesslo2StemAdditionQuiz";

  /// Says the number on the voice source and records that it was heard. Unless `force`, only
  /// while the voice is idle.
  void PlayNumberSound(int number, bool force);
  /// The row's effect of that index on the effect source. Unless `force`, only while the voice
  /// is idle.
  void PlayEffect(int index, bool force);
  /// The sign's word, "plus" for 0 and "equals" for 1, on the voice source.
  void PlayMath(int index, bool force);
  void SetGameCountText();
  void BackButtonEvent();

  int AllGameCount() const { return allGameCount; }
  int CurrentGameCount() const { return currentGameCount; }
  bool InReview() const { return inReview; }
  CakeEquation* Equation() const { return question.Get(); }

  Ref<ExerciseBackButton> backButton;
  Ref<Text> gameCountText;
  Ref<CakeEquation> question;

  TESSLO_DESCRIBE(CakeGame, (Component), backButton, gameCountText, question)

 protected:
  /// Checks the scene's parts and the row, binds the back button and starts play; without them
  /// it logs why and goes back.
  void OnStart() override;
  /// Whether the scene has the game's own parts.
  virtual bool HasOwnParts() const = 0;
  /// Why the row cannot be played, or none.
  virtual std::optional<std::string> RowProblem() const = 0;
  /// Draws the questions from the row.
  virtual void LoadGameData() = 0;
  /// The questions one after another, as the child lives them, then the outro.
  Task Play();
  /// Sets the question up and lets the child answer; a right answer for the last slot sets
  /// `reviewDue`.
  virtual Task StartQuestion() = 0;
  virtual void OnReviewOver() {}
  /// Stops the game's sounds and routines, for the back button.
  void StopAll();
  /// Shows the exercise frame's intro and waits for its end.
  Task ShowIntro();
  /// Lights the equation part by part, saying each number while its cupcakes grow.
  Task PlayReview();
  /// Clears the tray and the equation for the next question, or starts the outro after the last.
  TaskOf<bool> NextQuestion();
  void Finish();
  void OnDestroy() override;
  virtual bool MayWriteEnd() const = 0;
  virtual CakeTray* Tray() const = 0;
  /// What the review does to slot `index` besides its glow and its word.
  virtual void OnReviewSlot(int) {}

  const MasterInfoTesslo2StemAdditionQuiz* quizInfo = nullptr;
  int allGameCount = 0;
  int currentGameCount = 0;
  bool inReview = false;
  bool reviewDue = false;
  bool isComplete = false;
  /// The row was fit to play, so the scene's close writes the result.
  bool isStarted = false;
};

}  // namespace tesslo::TessloExerciseCake
