#include "video/video_play_rules.h"

#include <gmock/gmock.h>

#include "learning/datacollection/play_time_collector.h"

namespace tesslo {
namespace {

TEST(VideoPlayRules, TimesSliderAndTheSecondLeftAt) {
  EXPECT_EQ(ConvertToTimeText(5), "0:05");
  EXPECT_EQ(ConvertToTimeText(75.6), "1:15");
  EXPECT_EQ(ConvertToTimeText(3600), "60:00");
  EXPECT_EQ(ConvertToTimeText(-1), "0:00");
  EXPECT_EQ(SliderValue(3, 0), 0) << "no length yet";
  EXPECT_EQ(SliderValue(3, 12), 0.25f);
  EXPECT_EQ(CurrentVideoSecond(2.5), 2);
  EXPECT_EQ(CurrentVideoSecond(3.5), 4);
  EXPECT_TRUE(IsWholeVideoWatched(1));
  EXPECT_FALSE(IsWholeVideoWatched(0.9999));
}

TEST(VideoPlayRules, TheStretchASeekJumpsOverNeverCounts) {
  // Played 0 to 5 s, then a seek to 15 s held over frames, then played to 20 s of 20.
  PlayTimeCollector held;
  SeekWatch heldWatch(held);
  held.StartCollection(0);
  heldWatch.Frame(true, false, 4.9, 0);
  heldWatch.Frame(true, true, 5, 15);
  heldWatch.Frame(true, true, 5, 15);
  heldWatch.Released(true, 5, 15);
  heldWatch.Frame(true, false, 15, 15);
  held.EndOfCollection(20);
  EXPECT_DOUBLE_EQ(held.GetPlayingPercentage(20), 0.5);

  // The same seek pressed and let go between two frames.
  PlayTimeCollector quick;
  SeekWatch quickWatch(quick);
  quick.StartCollection(0);
  quickWatch.Frame(true, false, 5, 0);
  quickWatch.Released(true, 5, 15);
  quickWatch.Frame(true, false, 15, 15);
  quick.EndOfCollection(20);
  EXPECT_DOUBLE_EQ(quick.GetPlayingPercentage(20), 0.5);

  // Seeking while paused leaves the stretches alone: the pause closed the last one.
  PlayTimeCollector paused;
  SeekWatch pausedWatch(paused);
  paused.StartCollection(0);
  paused.EndOfCollection(5);
  pausedWatch.Frame(false, true, 5, 15);
  pausedWatch.Released(false, 5, 15);
  pausedWatch.Frame(false, false, 15, 15);
  EXPECT_DOUBLE_EQ(paused.GetPlayingPercentage(20), 0.25);
}

}  // namespace
}  // namespace tesslo
