/// The log-bridge game: a gap lies between two river banks, as wide as the round's answer. The
/// child counts its planks by tapping them, drags groups of logs from the shelf until they fill the
/// gap, hears the sum, and watches the walker cross. The manager owns the rounds and the rules and
/// writes the records; the scene's objects carry out the moves and call back into it.
#pragma once

#include "content/masterdata/tables/tesslo2_stem_addition.h"
#include "games/common/exercise_back_button.h"
#include "games/logbridge/addition_bridge.h"
#include "games/logbridge/addition_character.h"
#include "games/logbridge/addition_counting_panel.h"
#include "games/logbridge/addition_logs.h"
#include "games/logbridge/addition_tutorial.h"
#include "games/logbridge/bridge_rules.h"
#include "learning/datacollection/line_data_collection.h"

namespace tesslo::TessloExerciseLogBridge {

class AdditionGameManager : public Component {
 public:
  static constexpr int kVoiceSource = 0;
  static constexpr int kMusicSource = 1;

  /// The manager of the running scene.
  static inline Ref<AdditionGameManager> _instance;
  /// None outside the game's scene.
  static AdditionGameManager* Instance() { return _instance.Get(); }

  /// A released group in type "A", as recorded.
  struct AdditionData {
    /// The logs in the released group.
    int objectIinteracted = 0;
    std::vector<PosData> line;
    TESSLO_DESCRIBE(AdditionData, (), objectIinteracted, line)
  };
  /// A released group in type "B", as recorded.
  struct BridgeData {
    /// The sizes of the two real groups, in the order drawn.
    std::vector<int> questionInfo;
    /// The logs in the released group, in decimal.
    std::string answer;
    std::vector<PosData> line;
    /// The released group is one of the two real groups, whatever became of it.
    bool isCorrect = false;
    TESSLO_DESCRIBE(BridgeData, (), questionInfo, answer, line, isCorrect)
  };

  /// A plank was counted; the last one lets the shelf offer its groups.
  void FinishCounting(int currentCount);
  /// Runs, on the manager, what a group that has landed on the bridge means; the group waits for
  /// the handle.
  TaskHandle CheckAnswer(int currentLogsCount);
  /// After a wrong drop or pair: every group back on the shelf in a new order, the planks empty
  /// again, still counted.
  void ResetAllState();
  /// The child has pressed a group, so the tutorial hand is no longer needed.
  void UseTutorial();
  /// Records one release of a group.
  void AdditionDataCollection(int count, bool isWrong);
  /// A drop onto the bridge from the shelf: wrong drops are said and start the shelf again.
  Drop DropGroup(const LogGroup& group);
  /// The row's sound of a number, on the voice source, recorded as heard; a missing entry is
  /// logged and stays silent.
  void SayNumber(int number);
  void PlayWrongSound();
  /// Through the scene's back button, which acts on its first press only.
  void OnClickBackButton();

  int AddedNumber() const { return addedNumber; }
  /// A non-zero value is the count of a group that has landed: the counting panel writes it and
  /// it adds to the logs placed. Zero clears both.
  void SetAddedNumber(int value);
  int CurrentGameCount() const { return currentGameCount; }
  int AllGameCount() const { return allGameCount; }
  const MasterInfoTesslo2StemAddition* GameInfo() const { return gameInfo; }
  bool IsComplete() const { return isComplete; }

  GameType gameType = GameType::Bridge;
  int answer = 0;
  /// While false, groups ignore the pointer and the shelf's hint waits; counting goes on.
  bool canClick = false;
  /// The number of the plank to count next.
  int currentCouting = 1;
  /// A group has landed in this round, so the walker has stopped wondering.
  bool correct = false;

  Ref<AdditionInstanceCreator> logCreator;
  Ref<AdditionCharacter> character;
  Ref<AdditionBridge> bridge;
  Ref<AdditionCountingPanel> countPanel;
  Ref<AdditionTutorial> tuto;
  Ref<LineDataCollection> lineData;
  Ref<ExerciseBackButton> backButton;

  TESSLO_DESCRIBE(AdditionGameManager, (Component), logCreator, character, bridge, countPanel, tuto,
                  lineData, backButton, OnClickBackButton)

 private:
  void OnStart() override;
  void OnDestroy() override;

  /// Reads and checks the row and hands the intro and outro to the exercise frame; false, after
  /// the reason is logged, when the game cannot be played.
  bool LoadGameData(const Completion<>& introOver);
  void SetAnswer();
  void SetCameraSize();
  /// From the loading popup to the outro, round after round.
  Task Play();
  /// One round: the walk-in, the counting, the groups, the sum and the crossing.
  Task InitializeGame();
  Task CountingOver();
  Task RunCheck(int currentLogsCount);
  /// The crossing after a full gap; false when the gap emptied meanwhile.
  TaskOf<bool> FinishAdding();
  void LoadNextGame();
  void FindSceneParts();
  void StopAll();

  const MasterInfoTesslo2StemAddition* gameInfo = nullptr;
  int allGameCount = 0;
  int currentGameCount = 0;
  int addedNumber = 0;
  bool isComplete = false;
  /// The row was fit to play, so the scene's close writes the result.
  bool isStarted = false;
  Completion<> countedAll;
  Completion<> sumShown;
};

}  // namespace tesslo::TessloExerciseLogBridge
