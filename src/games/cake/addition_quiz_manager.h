/// The cake quiz: three sums over a tray of cupcakes. For each of the equation's three slots the
/// child drags the right number tile onto it, while the cupcakes that the slot counts grow; a
/// review then says the whole sum.
#pragma once

#include "games/cake/cake_game.h"
#include "games/cake/cake_tiles.h"
#include "learning/datacollection/line_data_collection.h"

namespace tesslo::TessloExerciseCake {

/// The quiz's sounds: the first six are the row's effects, the signs are its words.
enum class QuizEffectSound {
  Wrong,
  Move_tray,
  Show_Panel,
  Pick_Number,
  Drop_Number,
  Cupcake_Sizeup,
  Plus,
  Equals
};

/// One dropped tile, as recorded.
struct AdditionQuizDataCollection {
  /// The numbers offered: the right one first.
  std::vector<int> questionInfo;
  std::string answer;
  std::vector<PosData> line;
  /// The question, from 1.
  int lineUp = 0;
  bool isCorrect = false;

  TESSLO_DESCRIBE(AdditionQuizDataCollection, (), questionInfo, answer, line, lineUp, isCorrect)
};

class AdditionQuizManager : public CakeGame {
 public:
  static inline Ref<AdditionQuizManager> instance;
  static constexpr int fixedGameCount = 3;
  static constexpr int fixedCalcCount = 3;

  void PlayEffectSound(QuizEffectSound type, bool force);
  /// Records a dropped tile.
  void QuizDataCollection(int answer, bool isCorrect);
  /// A right tile is in its slot.
  void StartRight();

  bool IsTouched() const { return isTouched; }
  bool IsPassedTuto() const { return isPassedTuto; }
  AdditionQuizNumberPanel* NumberPanel() const { return numberPanel.Get(); }
  LineDataCollection* LineDataCollector() const { return Owner().Get<LineDataCollection>(); }

  Ref<AdditionQuizSamples> Samples;
  Ref<AdditionQuizNumberPanel> numberPanel;

  TESSLO_DESCRIBE(AdditionQuizManager, (CakeGame), Samples, numberPanel)

 private:
  void OnCreate() override;
  bool HasOwnParts() const override { return Samples && numberPanel; }
  std::optional<std::string> RowProblem() const override;
  void LoadGameData() override;
  Task StartQuestion() override;
  bool MayWriteEnd() const override;
  CakeTray* Tray() const override { return Samples.Get(); }

  Task Right();

  std::vector<AdditionQuizData> quizData;
  bool isTouched = true;
  bool isPassedTuto = false;
};

}  // namespace tesslo::TessloExerciseCake
