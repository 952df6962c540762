/// The balloon games' managers. The shared base keeps the lanes, the balloons that wait at their
/// feet, the launcher, the tutorial hand and the spoken prompts; each game says what a tap means.
#pragma once

#include "content/masterdata/tables/tesslo_balloon_pop.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/describe.h"
#include "games/balloon/balloon.h"
#include "games/balloon/count_indicator.h"
#include "games/common/exercise_back_button.h"
#include "games/common/tesslo_counter.h"
#include "learning/exercise_timer.h"

namespace tesslo::TessloExerciseBalloon {

using TessloExercise::Balloon;
using TessloExercise::CountIndicator;

/// How a balloon reports to its manager.
class IBalloonPopManager {
 public:
  virtual ~IBalloonPopManager() = default;
  virtual void BalloonReachedTop(Balloon& balloon) = 0;
  virtual void OnClickBalloon(Balloon& balloon) = 0;
};

/// One tap during play, as recorded.
struct BalloonPopData {
  struct Coordinate {
    float x = 0;
    float y = 0;
    TESSLO_DESCRIBE(Coordinate, (), x, y)
  };
  Coordinate coordinate;
  std::string answer;
  bool isCorrect = false;

  /// Rounds the place to whole pixels, halves to even, and records it.
  void Send() const;

  TESSLO_DESCRIBE(BalloonPopData, (), coordinate, answer, isCorrect)
};

/// Where a balloon is on the screen, in whole pixels, halves to even.
BalloonPopData::Coordinate RoundedCoordinate(Vec2 screenPoint);
/// The balloon's place seen by the main camera.
Vec2 ScreenPositionOf(const Balloon& balloon);
/// A tap's record as it is sent: its place in whole pixels.
template <class TapRecord>
TapRecord WithRoundedPlace(TapRecord tap) {
  tap.coordinate = RoundedCoordinate({tap.coordinate.x, tap.coordinate.y});
  return tap;
}
/// The balloon's place on the screen, as a tap's record holds it before it is sent.
inline BalloonPopData::Coordinate TapPlaceOf(const Balloon& balloon) {
  const Vec2 seen = ScreenPositionOf(balloon);
  return {seen.x, seen.y};
}

class AbstractBalloonPopManager : public Component, public IBalloonPopManager {
 public:
  /// Back to the foot of a new lane, with a new speed, waiting.
  void BalloonReachedTop(Balloon& balloon) override;
  void StartMove(Balloon& balloon);
  void StopMove(Balloon& balloon) { balloon.StopMove(); }
  void EnrollBalloonToWaitings(Balloon& balloon);
  Object* GetRandomParent();

  float startMinTime = 0.5f;
  float startMaxTime = 1.5f;
  int LimitOfWaitingBalloons = 1;
  std::shared_ptr<Template> balloonPrefab;
  std::shared_ptr<Template> handPrefab;
  Ref<ExerciseBackButton> backButton;
  /// The lanes, in their order among their siblings.
  std::vector<Ref<Object>> parents;

  TESSLO_DESCRIBE(AbstractBalloonPopManager, (Component), startMinTime, startMaxTime,
                  LimitOfWaitingBalloons, balloonPrefab, handPrefab, backButton, parents)

 protected:
  /// Finds the exercise's row; false, after the reason is logged, when there is none.
  bool FindRow();
  /// Reads and checks the row; false, after the reason is logged, when the game cannot be played.
  bool ReadRow(std::span<const int> numbers, size_t minimumLanes);
  /// One balloon per number index, in that order, under the first lane.
  void MakeBalloons(std::span<const int> numbers);
  void ResetUnder(Balloon& balloon, Object& lane);
  /// Says the path on the voice source for the games' effects and records that it was heard.
  Completion<> PlaySoundForDataCollection(const std::string& path);
  /// A prompt of the row's list for that number index, recorded.
  Completion<> SayPrompt(int numberIndex);
  void PlayWrongSound();
  void FlyOff(Balloon& balloon);
  /// Waits for the start sign and then the countdown.
  Task StartCountdown();
  Task ShowIntro();
  /// Shows the tutorial hand tapping, again and again until the child has tapped; with a number
  /// index, its prompt is said first each time.
  Task BlinkHand(std::optional<int> askedFirst);
  /// Fades the hand and leaves it where it is, no longer following its balloon.
  void HideTutorialHand();
  /// The child has gone back: nothing more plays.
  void StopAll();
  void OnDestroy() override;

  /// A right balloon swells for the clip's length, out of reach of taps; gives that length.
  static float Swell(Balloon& balloon, const std::shared_ptr<AudioClip>& clip);
  /// Bursts in its colours and stops, unseen, until it is sent back to wait.
  static void Burst(Balloon& balloon);
  /// Swells, speaks and bursts a right balloon and sends it back to wait.
  virtual Task Pop(Ref<Balloon> balloon) = 0;
  /// What follows a right pop before the next one can pop: the next target is named, unless the
  /// pop was the game's last.
  virtual Task AfterPop(bool wasLast) = 0;
  /// Says the prompt again while the child looks for the balloon.
  virtual Task RepeatPrompt() = 0;
  /// A right tap while nothing bursts: no other right tap counts until the next target is named.
  void StartRightPop(Balloon& balloon);
  /// While a right balloon bursts, and from the last one's burst to the outro, no balloon pops.
  bool IsBursting() const { return isPlayingCorrectSound || currentCount >= totalCount; }
  Task PopRight(Ref<Balloon> balloon);
  /// Fewer than `LimitOfWaitingBalloons` balloons wait.
  bool ShouldWait() const {
    return static_cast<int>(waitingBalloons.size()) < LimitOfWaitingBalloons;
  }
  /// Sends the waiting balloons up, one after a pause, until the last right pop.
  Task Launcher();
  Task Affordance();
  /// Ends the game: nothing plays on, and the frame's outro shows the texts.
  void PlayOutro(std::optional<std::vector<std::string>> texts);

  // Source 0 carries the countdown's start signal, which the count indicator plays.
  static constexpr int kVoiceSource = 1;
  static constexpr int kWrongSource = 2;
  static constexpr int kMusicSource = 3;

  const MasterInfoTessloBalloonPop* info = nullptr;
  Ref<CountIndicator> countIndicator;
  std::vector<Ref<Balloon>> balloons;
  std::deque<Ref<Balloon>> waitingBalloons;
  Ref<Object> handObj;
  int prevParentIndex = 0;
  /// Right pops so far.
  int currentCount = 0;
  /// The right pops that end the game.
  int totalCount = 5;
  bool isCleared = false;
  bool inTutorial = false;
  bool clickedInTutorial = false;
  bool isPlayingCorrectSound = false;
  TaskHandle affordanceCoroutine;
  bool isComplete = false;
  /// The row was fit to play, so the scene's close writes the result.
  bool isStarted = false;
};

/// Two target numbers take turns among distractors; the child pops the one that is asked for.
class BaseBalloonPopManager : public AbstractBalloonPopManager {
 public:
  void OnClickBalloon(Balloon& balloon) override;

  Ref<ExerciseTimer> timer;
  Ref<TessloCounter> counter;

  TESSLO_DESCRIBE(BaseBalloonPopManager, (AbstractBalloonPopManager), timer, counter)

 protected:
  virtual std::vector<int> SetUpKeywords(std::span<const std::string> keywords) = 0;
  virtual int GetIndexToPopupForTutorial(const std::string& keyword) = 0;
  virtual int GetIndexToPopup() = 0;
  virtual int GetIndexToPop(const Balloon& balloon) = 0;
  /// Names the next target after a short breath.
  virtual Task OnPopped() = 0;

  void OnCreate() override;
  Task Play();
  Task Tutorial();
  Task TutorialBalloon(Ref<Balloon> shown, std::string keyword);
  Task ShowTutorialHand(Ref<Balloon> balloon);
  Task Pop(Ref<Balloon> balloon) override;
  Task AfterPop(bool wasLast) override;
  Task RepeatPrompt() override;
  void Finish();

  std::shared_ptr<AudioClip> correctSfx;
  int indexToPop = 0;
  TaskHandle handRoutine;
};

class NumbersBalloonPopManager : public BaseBalloonPopManager {
 public:
  TESSLO_DESCRIBE(NumbersBalloonPopManager, (BaseBalloonPopManager))

 protected:
  std::vector<int> SetUpKeywords(std::span<const std::string> keywords) override;
  int GetIndexToPopupForTutorial(const std::string& keyword) override;
  int GetIndexToPopup() override;
  int GetIndexToPop(const Balloon& balloon) override { return balloon.NumberIndex(); }
  Task OnPopped() override;

  /// The bag that targets are drawn from.
  std::vector<int> stack;
};

}  // namespace tesslo::TessloExerciseBalloon
