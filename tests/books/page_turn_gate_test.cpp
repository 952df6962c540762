/*
 * Exercises the rules for when a book's page may be turned, by feeding PageTurnGate the events of
 * a reading session and asking what it allows after each. Open starts a book, PageShown makes it
 * ready, and a drag or button turn then holds the gate until it ends. Step is the gate's clock for
 * the hint. The last tests cover free functions and ReadingProgress, which depend only on the
 * values handed to them.
 */
#include "books/page_turn_gate.h"

#include <gmock/gmock.h>

namespace tesslo {
namespace {

using testing::ElementsAre;
using Hint = PageTurnGate::HintStep;

TEST(PageTurnGate, NothingTurnsBeforeTheFirstPageIsShown) {
  PageTurnGate gate;
  gate.Open(5);
  EXPECT_FALSE(gate.MayBeginDrag());
  EXPECT_FALSE(gate.MayPressTurnButton());
  EXPECT_FALSE(gate.HasPageAfter());
  EXPECT_FALSE(gate.MayStartHint());
  // Sixty seconds is ten times the usual wait, so only the missing page can be holding the hint
  // back.
  EXPECT_EQ(gate.Step(60, false), Hint::None) << "the hint waits for the pages too";
  gate.PageShown(0);
  EXPECT_TRUE(gate.MayBeginDrag());
  EXPECT_TRUE(gate.HasPageAfter());
  EXPECT_FALSE(gate.HasPageBefore());
}

TEST(PageTurnGate, DuringAButtonTurnFlicksAndReleasesAreIgnoredUntilTheNextPageShows) {
  PageTurnGate gate;
  gate.Open(5);
  gate.PageShown(1);
  gate.ButtonTurnStarted();
  EXPECT_FALSE(gate.MayBeginDrag());
  EXPECT_FALSE(gate.MayMoveOrRelease());
  EXPECT_FALSE(gate.EndDrag()) << "a release must not cancel the turn the clock completes";
  EXPECT_FALSE(gate.MayPressTurnButton());
  EXPECT_FALSE(gate.MayRepeatNarration(false));
  gate.PageChanging(2);
  EXPECT_FALSE(gate.MayBeginDrag()) << "the next page is still loading";
  EXPECT_EQ(gate.Current(), 2);
  // PageShown, not PageChanging, is what ends the button turn and lets the reader act again.
  gate.PageShown(2);
  EXPECT_FALSE(gate.IsDragging());
  EXPECT_TRUE(gate.MayPressTurnButton());
  gate.DragStarted();
  EXPECT_TRUE(gate.MayMoveOrRelease());
  // EndDrag tells whether there was a drag of the reader's to end, so a second call returns false.
  EXPECT_TRUE(gate.EndDrag());
  EXPECT_FALSE(gate.EndDrag());
}

TEST(PageTurnGate, TheHintLiftsThePageAfterSixQuietSecondsForOneSecond) {
  PageTurnGate gate;
  gate.Open(3);
  gate.PageShown(0);
  EXPECT_EQ(gate.Step(5, false), Hint::None);
  // The five quiet seconds are thrown away here. Counting starts again at zero, and 5.5 + 0.5
  // reaches the six at which Start is returned.
  EXPECT_EQ(gate.Step(0.5f, true), Hint::None) << "narration starts the wait again";
  EXPECT_EQ(gate.Step(5.5f, false), Hint::None);
  EXPECT_EQ(gate.Step(0.5f, false), Hint::Start);
  // Start only asks for the hint; this call reports that it is under way, and its one second runs
  // from here.
  gate.HintStarted();
  EXPECT_EQ(gate.Step(0.5f, false), Hint::None);
  EXPECT_EQ(gate.Step(0.5f, false), Hint::End);
  EXPECT_FALSE(gate.IsHinting());
  gate.PageShown(2);
  EXPECT_FALSE(gate.MayStartHint()) << "never on the last page";
}

TEST(PageTurnGate, ANewBookForgetsTheLastOne) {
  PageTurnGate gate;
  gate.Open(4);
  gate.PageShown(3);
  gate.Open(2);
  EXPECT_EQ(gate.MaxPage(), 0);
  EXPECT_EQ(gate.PageCount(), 2);
  EXPECT_FALSE(gate.IsReady());
}

TEST(PageTurnGate, ButtonsAndTheWindowOfLoadedPagesFollowThePage) {
  // The first two flags are for going back and the last two for going on. The only page of a book
  // is both first and last, and it gets the buttons of a first page.
  EXPECT_THAT(NavigationButtonsFor(0, 1), ElementsAre(false, false, true, true));
  EXPECT_THAT(NavigationButtonsFor(0, 4), ElementsAre(false, false, true, true));
  EXPECT_THAT(NavigationButtonsFor(2, 4), ElementsAre(true, true, true, true));
  EXPECT_THAT(NavigationButtonsFor(3, 4), ElementsAre(true, true, false, false));
  // The page itself comes first, then the next, then the previous; neighbours outside the book are
  // left out. The window reaches one page to either side.
  EXPECT_THAT(PagesToLoad(2, 4), ElementsAre(2, 3, 1));
  EXPECT_THAT(PagesToLoad(0, 1), ElementsAre(0));
  EXPECT_TRUE(IsInPageWindow(3, 2));
  EXPECT_FALSE(IsInPageWindow(0, 2));
}

TEST(ReadingProgress, TheRecordCountsTheFurthestPageAndNothingForNoBook) {
  // Page indices count from 0, so a furthest page of 2 means 3 of 6 read, or 0.5, and the exit
  // page 1 is recorded as 2. The duration is rounded to whole milliseconds: 12.3456 seconds become
  // 12346.
  const ReadingProgress halfway{
      .maxPage = 2, .pageCount = 6, .currentIndex = 1, .narrationSeconds = 12.3456f};
  EXPECT_DOUBLE_EQ(halfway.Percentage(), 0.5);
  EXPECT_FALSE(halfway.IsCompleted());
  EXPECT_EQ(halfway.AdditionalData(),
            R"({"narrationDuration":12346,"numPassedPage":3,"maximumPageIndex":6,)"
            R"("exitPageIndex":2})");
  EXPECT_TRUE((ReadingProgress{.maxPage = 5, .pageCount = 6}.IsCompleted()));
  const ReadingProgress none;
  // With no pages there is nothing to divide by, so the share is 0 and the book does not count as
  // completed.
  EXPECT_EQ(none.Percentage(), 0);
  EXPECT_FALSE(none.IsCompleted());
}

}  // namespace
}  // namespace tesslo
