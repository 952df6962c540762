/*
 * Checks a clock that counts whole seconds up to a maximum and writes them as minutes and seconds.
 * Initialize sets the maximum and returns the count to zero; StartTimer and StopTimer then run and
 * hold it.
 */
#include "learning/exercise_timer.h"

#include "tests/support/engine_test.h"

namespace tesslo {
namespace {

TEST(ExerciseTimerText, ShowsMinutesAndSecondsWithinTheHour) {
  EXPECT_EQ(ExerciseTimer::FormatTime(0), "00:00");
  EXPECT_EQ(ExerciseTimer::FormatTime(12), "00:12");
  EXPECT_EQ(ExerciseTimer::FormatTime(125), "02:05");
  EXPECT_EQ(ExerciseTimer::FormatTime(3599), "59:59");
  // Hours are dropped, so a full hour wraps round to 00:00.
  EXPECT_EQ(ExerciseTimer::FormatTime(3600), "00:00");
}

class Timer : public EngineTest {
 protected:
  Timer() {
    ShowScene(R"(
- name: Screen
  Canvas: {}
  children:
    - {name: Clock, size: [200, 60], Text: {}, ExerciseTimer: {timeText: Clock}})");
  }

  static ExerciseTimer& timer() { return Named("Clock").Require<ExerciseTimer>(); }
};

TEST_F(Timer, CountsWholeSecondsUntilStoppedAndKeepsWhatItShows) {
  timer().Initialize(3599);
  EXPECT_EQ(timer().TimeText(), "00:00");
  timer().StartTimer();
  timer().StartTimer();  // counting already: a second start changes nothing
  // The extra half second keeps the expected 12 away from the edge of a tick.
  Step(12.5);
  timer().StopTimer();
  EXPECT_EQ(timer().CurrentTime(), 12);
  EXPECT_EQ(timer().TimeText(), "00:12");
  // Time passing while stopped is not counted, and a second stop changes nothing.
  Step(3);
  timer().StopTimer();
  EXPECT_EQ(timer().TimeText(), "00:12");
  EXPECT_FALSE(timer().IsDone());

  // Started again, it goes on from there.
  timer().StartTimer();
  Step(1.1);
  EXPECT_EQ(timer().TimeText(), "00:13");
}

TEST_F(Timer, StopsAtItsMaximum) {
  timer().Initialize(0);
  // With a maximum of 0 the timer is done before it starts.
  EXPECT_TRUE(timer().IsDone());
  timer().StartTimer();
  Step(2);
  EXPECT_EQ(timer().TimeText(), "00:00");

  // Set up again, the same timer is no longer done.
  timer().Initialize(2);
  EXPECT_FALSE(timer().IsDone());
  timer().StartTimer();
  Step(5);
  EXPECT_EQ(timer().CurrentTime(), 2);
  EXPECT_EQ(timer().TimeText(), "00:02");
  EXPECT_TRUE(timer().IsDone());
}

}  // namespace
}  // namespace tesslo
