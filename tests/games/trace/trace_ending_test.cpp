/*
 * Checks the closing screens of a traced letter: the width of the word panel, the cards that must
 * all be heard before the done button appears, and the colour markup of a card's first letter.
 */
#include "games/trace/trace_ending.h"

#include <gmock/gmock.h>

namespace tesslo {
namespace {

TEST(TraceEnding, TheWordPanelGrowsInSteps) {
  // The panel stays at 384 below a text width of 184, then gains 46 there and another 46 at 230.
  for (const auto [width, panel] :
       {std::pair(0.0f, 384.0f), {183, 384}, {184, 430}, {200, 430}, {230, 476}, {231, 476}}) {
    EXPECT_EQ(SetWordTextSize(width), Vec2(panel, 203)) << width;
  }
}

TEST(TracePhonicsCards, TheDoneButtonComesOnceEveryCardIsHeardAndActsOnce) {
  PhonicsCards cards(3);
  EXPECT_TRUE(cards.OnClickButton(2).play);
  EXPECT_FALSE(cards.OnClickButton(2).play) << "while its word plays";
  cards.SoundEnded(2);
  EXPECT_TRUE(cards.OnClickButton(2).play);
  EXPECT_FALSE(cards.OnClickButton(0).showDone);
  EXPECT_FALSE(cards.OnDoneClick()) << "not shown yet";
  EXPECT_FALSE(cards.OnClickButton(7).play) << "a card that the row has no word for";
  // The third card completes the set with the click itself, without waiting for its sound to end.
  EXPECT_TRUE(cards.OnClickButton(1).showDone);
  cards.SoundEnded(1);
  EXPECT_FALSE(cards.OnClickButton(1).showDone) << "it shows once";
  EXPECT_TRUE(cards.OnDoneClick());
  EXPECT_FALSE(cards.OnDoneClick()) << "one ending";
}

TEST(TracePhonicsCards, TheFirstLetterIsWhite) {
  EXPECT_EQ(PhonicsCardText("apple"), "<color=#FFFFFF>a</color>pple");
  // The accented letter takes two bytes in UTF-8, so cutting after one byte would break it.
  EXPECT_EQ(PhonicsCardText("éclair"), "<color=#FFFFFF>é</color>clair");
  EXPECT_EQ(PhonicsCardText(""), "<color=#FFFFFF></color>");
}

}  // namespace
}  // namespace tesslo
