/*
 * Two helpers for reading books aloud are checked here: one turns playback time into word changes,
 * the other hands out a fixed set of channels. A walk reports only what changed since its last
 * step, with -1 for no word lit, so its times must be given in order.
 */
#include "books/word_walk.h"

#include <gmock/gmock.h>

#include "books/book_channels.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The pairs are start and end in seconds, with a gap after every word but the last.
constexpr WordTime kWords[] = {{0.0f, 0.4f}, {0.5f, 0.9f}, {1.0f, 1.05f}, {1.1f, 1.5f}};

TEST(WordWalk, WordsLightInTurnForTheirTimeAndAGapShowsNone) {
  WordWalk walk;
  walk.Restart();
  EXPECT_THAT(walk.Step(kWords, 0.0f), ElementsAre(0));
  EXPECT_THAT(walk.Step(kWords, 0.2f), IsEmpty());
  EXPECT_THAT(walk.Step(kWords, 0.45f), ElementsAre(-1));
  EXPECT_THAT(walk.Step(kWords, 0.5f), ElementsAre(1));
  // A frame long enough to pass a whole word lights and clears it, so both its events run.
  EXPECT_THAT(walk.Step(kWords, 1.2f), ElementsAre(-1, 2, -1, 3));
  EXPECT_THAT(walk.Step(kWords, 2.0f), ElementsAre(-1));
  EXPECT_THAT(walk.Step(kWords, 3.0f), IsEmpty());
  walk.Stop();
  // After Restart, time 0 lit word 0; after Stop the same time gives nothing.
  EXPECT_THAT(walk.Step(kWords, 0.0f), IsEmpty()) << "a word read alone walks nothing";
}

TEST(BookChannels, TenChannelsThenTheFirstIsTakenOverAndOnlyAHolderLetsGo) {
  BookChannels channels;
  std::vector<BookChannels::Hold> holds;
  holds.reserve(BookChannels::kChannelCount);
  for (int i = 0; i < BookChannels::kChannelCount; ++i) holds.push_back(channels.Take());
  EXPECT_EQ(holds.back().channel, 9);
  // All ten are taken, so this reuses channel 0. A hold stands for one taking, not just a channel
  // number: holds[0] names channel 0 too, yet can no longer release it.
  const BookChannels::Hold eleventh = channels.Take();
  EXPECT_EQ(eleventh.channel, 0);
  EXPECT_FALSE(channels.Release(holds[0])) << "taken over: its old holder must not stop it";
  EXPECT_FALSE(channels.Release({})) << "a channel never set stops nothing";
  EXPECT_TRUE(channels.Release(eleventh));
  EXPECT_FALSE(channels.Release(eleventh));
  EXPECT_TRUE(channels.IsFree(0));
  EXPECT_FALSE(channels.IsFree(5)) << "busy until let go, though its sound has ended";
  channels.ReleaseAll();
  EXPECT_TRUE(channels.IsFree(5));
  // ReleaseAll also ends the old holds, so a late release by one of them does nothing.
  EXPECT_FALSE(channels.Release(holds[5]));
}

}  // namespace
}  // namespace tesslo
