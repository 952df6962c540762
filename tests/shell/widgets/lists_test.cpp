/*
 * Puts looping lists, a strip of cards with page dots and a view that scrolls to its blocks into
 * small scenes written as YAML, and checks how they move. A test shows a scene, finds its objects
 * by name, changes a position, a count or a button, steps the frames or seconds that the change
 * needs, and then reads back which items have cells or where the content lies. The scenes' sizes
 * are round, so that the expected numbers can be worked out by hand.
 */
#include "engine/core/clock.h"
#include "shell/widgets/loop_scroll_manager.h"
#include "shell/widgets/scroll_rect_ensure_visible.h"
#include "tests/support/engine_test.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using Lists = EngineTest;

/// The items that the cells stand for, in order.
std::vector<int> Bound(const LoopScrollRect& list) {
  std::vector<int> items;
  for (const Ref<Object>& cell : list.Cells())
    items.push_back(cell->Require<LoopScrollItem>().index);
  return items;
}

// Row is the inactive object that prefabSource names, so it is the pattern for the cells and not a
// cell itself. Three rows of 100 cover the view of 250, hence items 0 to 2 at the start.
constexpr const char* kRows = R"(
- name: Screen
  Canvas: {}
  children:
    - name: List
      size: [300, 250]
      Graphic: {}
      Mask: {}
      VeskVerticalScrollView: {content: Content, prefabSource: Row, totalCount: 100, spacing: 0, threshold: 120, verticalApplyCount: 4, horizontal: false}
      children:
        - name: Content
        - {name: Row, active: false, size: [300, 100], Graphic: {}, LoopScrollItem: {}}
)";

TEST_F(Lists, OnlyTheRowsNearTheViewExistAndTheyFollowTheScrolling) {
  ShowScene(kRows);
  auto& list = Named("List").Require<VeskVerticalScrollView>();
  EXPECT_THAT(Bound(list), ElementsAre(0, 1, 2));
  list.SetNormalizedPosition(kVertical, 0.5f);
  StepFrames(3);
  // Without this, a list that lost all its cells would pass the size check and the loop below,
  // which does nothing for fewer than two items.
  ASSERT_FALSE(list.Cells().empty());
  EXPECT_LT(list.Cells().size(), 8u);
  // A hundred rows are 10000 units high and leave 9750 to scroll. Half of that is 4875, which puts
  // row 48 at the top of the view; 40 leaves room for the rows kept above it.
  EXPECT_GT(list.FirstItem(), 40);
  // The cells lie one after another, whatever was added or taken away.
  const std::vector<int> items = Bound(list);
  for (size_t i = 1; i < items.size(); ++i) EXPECT_EQ(items[i], items[i - 1] + 1);

  // The scene's verticalApplyCount is 4, so 3 items switch scrolling off and 4, tried at the end,
  // switch it on again: the limit itself counts as enough.
  list.SetScrollViewCount(3);
  list.VerticalApplyScrollBar();
  EXPECT_FALSE(list.vertical);
  EXPECT_GT(list.FirstItem(), 2) << "the count alone does not rebuild";
  list.OnRrill(0);
  EXPECT_THAT(Bound(list), ElementsAre(0, 1, 2));
  list.SetScrollViewCount(4);
  list.VerticalApplyScrollBar();
  EXPECT_TRUE(list.vertical);
}

TEST_F(Lists, ARowWithoutHeightOrAnEmptyListMakesNoEndOfCells) {
  ShowScene(R"(
- name: Screen
  Canvas: {}
  children:
    - name: List
      size: [300, 250]
      VeskHorizontalScrollView: {content: Content, prefabSource: Chip, totalCount: 0, horizontalApplyCount: 2}
      children:
        - name: Content
        - {name: Chip, active: false, size: [0, 0], Graphic: {}, LoopScrollItem: {}}
)");
  auto& list = Named("List").Require<VeskHorizontalScrollView>();
  EXPECT_TRUE(list.Cells().empty());
  list.SetScrollViewCount(1000);
  StepFrames(2);
  // The view is 300 wide, so at one unit each the cells fill it at 300, well short of the 1000
  // items.
  EXPECT_EQ(list.EndItem(), 300) << "a cell without width counts as one unit wide";
  list.HorizontalApplyScrollBar();
  EXPECT_TRUE(list.horizontal);
}

// The manager takes the other objects by name: Grid holds the cards, Bar gives the scroll value,
// and Dot is moved onto one of the four pages under Dots, which lie 10 units apart so that a
// position tells the page.
constexpr const char* kStrip = R"(
- name: Screen
  Canvas: {}
  children:
    - name: Strip
      size: [600, 200]
      Graphic: {}
      Mask: {}
      LoopHorizontalWuzzScrollRect: {content: Grid, prefabSource: Card, vertical: false, horizontalScrollbar: Bar, movement: Clamped}
      SampleLoopScrollManager:
        scroll: Strip
        scrollbar: Bar
        grid: Grid
        pageDotRoot: Dots
        pageDot: Dot
        itemPrefab: Card
        autoScrollSpeed: 0.5
        infos: [{value: 0}, {value: 1}, {value: 2}, {value: 3}, {value: 4}, {value: 5}, {value: 6}, {value: 7}, {value: 8}, {value: 9}]
      children:
        - name: Grid
        - {name: Card, active: false, size: [200, 200], Graphic: {}, SampleLoopScrollItem: {}}
        - {name: Bar, anchor: stretch-bottom, size: [0, 8], Graphic: {}, Scrollbar: {}}
        - name: Dots
          children:
            - {name: Page0, position: [0, 0]}
            - {name: Page1, position: [10, 0]}
            - {name: Page2, position: [20, 0]}
            - {name: Page3, position: [30, 0]}
        - {name: Dot}
)";

TEST_F(Lists, TheStripMakesItsEndCellBeforeTheViewReachesIt) {
  ShowScene(kStrip);
  auto& strip = Named("Strip").Require<LoopHorizontalWuzzScrollRect>();
  // 600 units of view take three cards; the fourth reaches 200 beyond, more than 150.
  EXPECT_EQ(strip.EndItem(), 4);
  // Four cards end at 800; moved by 51 they end at 749, which is 149 beyond the view of 600. One
  // unit less would leave exactly 150.
  strip.content->SetAnchoredPosition({-51, 0});
  StepFrames(1);
  EXPECT_EQ(strip.EndItem(), 5) << "the last card still reached 149 beyond the view";
  // With a margin below the strip's own, cards neither come and go by turns.
  strip.threshold = 10;
  // The fifth card begins 149 beyond the view, far outside a margin of 10. If the margin for
  // taking cards away did not allow for the one for adding them, the end would swing between 4 and
  // 5 from frame to frame.
  std::vector<int> ends;
  for (int frame = 0; frame < 4; ++frame) {
    StepFrames(1);
    ends.push_back(strip.EndItem());
  }
  EXPECT_THAT(ends, ElementsAre(5, 5, 5, 5));
}

TEST_F(Lists, DotsFollowTheBarAndAGlideEndsSafely) {
  ShowScene(kStrip);
  auto& manager = Named("Strip").Require<SampleLoopScrollManager>();
  Scrollbar& bar = Named("Bar").Require<Scrollbar>();
  // Four pages share the bar in quarters, and a border belongs to the page before it: 0.25 is
  // still page 0, while 0.26 is page 1 and expects x to be 10.
  for (const auto [value, dot] : {std::pair{0.0f, 0}, {0.25f, 0}, {0.26f, 1}, {1.0f, 3}}) {
    bar.SetValueSilently(value);
    manager.DisplayDot();
    EXPECT_EQ(Named("Dot").LocalPosition().x, 10.0f * dot) << value;
  }
  bar.SetValue(0);
  manager.OnClickLeft();
  manager.OnClickRight();
  StepFrames(1);
  EXPECT_GT(bar.value, 0) << "the left glide ended at once and let the right arrow in";
  // With no speed a glide makes no headway by itself. Nothing is expected after this; the two
  // frames only have to run through.
  manager.autoScrollSpeed = 0;
  manager.OnClickRight();
  manager.InitPreviousIndex();
  StepFrames(2);
}

TEST_F(Lists, TheLastClickedCardIsBroughtBackWithinAFrame) {
  // The index is static, so it can be set before the scene exists and is there when the manager
  // starts.
  LoopScrollManager::ApplyPreviousIndex(7);
  ShowScene(kStrip);
  auto& manager = Named("Strip").Require<SampleLoopScrollManager>();
  manager.HalfWidth = 640;
  Step(0.2);
  const auto cards = Named("Grid").AllBelow<SampleLoopScrollItem>();
  const auto seven = std::ranges::find_if(
      cards, [](const SampleLoopScrollItem* card) { return card->index == 7; });
  ASSERT_NE(seven, cards.end());
  EXPECT_NEAR((*seven)->FindInfo().x, 640, manager.CenterRange);
  (*seven)->OnClickItem();
  // The index outlives the scene. Left at 7, it would move the strip of a later test in the same
  // process.
  LoopScrollManager::ResetPreviousIndex();
  EXPECT_EQ(LoopScrollManager::PreviousIndex, -1);
}

TEST_F(Lists, BlocksScrollWhileHeldAndCentreWhenCutOff) {
  ShowScene(R"(
- name: Screen
  Canvas: {}
  children:
    - name: Blocks
      size: [600, 120]
      pivot: [0, 0.5]
      Graphic: {}
      ScrollView: {content: Row, vertical: false}
      ScrollRectEnsureVisible: {scrollSensitive: 10}
      children:
        - name: Row
          anchor: left
          pivot: [0, 0.5]
          size: [1000, 100]
          GridLayout: {cellSize: [100, 100], spacing: [20, 0], rows: 1}
          children:
            - {name: Block, repeat: {count: 8}, Graphic: {}}
)");
  auto& blocks = Named("Blocks").Require<ScrollRectEnsureVisible>();
  blocks.SetScrollView(Named("Blocks").Require<ScrollView>());
  Object& row = Named("Row");
  int finished = 0;
  // Block 0 is in view already, so the callback runs before AutoScroll returns. Block 6 spans 720
  // to 820 in a view of 600 and has to be scrolled to, so its callback comes only with the steps.
  blocks.AutoScroll([&] { ++finished; }, row.Child(0));
  EXPECT_EQ(finished, 1);
  blocks.AutoScroll([&] { ++finished; }, row.Child(6));
  EXPECT_EQ(finished, 1);
  Step(0.6);
  EXPECT_EQ(finished, 2);
  EXPECT_LT(row.LocalPosition().x, 0);

  blocks.PressRightButton(true);
  Step(0.2);
  blocks.PressRightButton(false);
  Step(1);
  const float stopped = row.LocalPosition().x;
  Step(1);
  EXPECT_EQ(row.LocalPosition().x, stopped) << "the glide ends 0.3 seconds after the release";
  // Three seconds are more than the way back needs, so the exact 0 also shows that a held button
  // stops at the edge.
  blocks.PressLeftButton(true);
  Step(3);
  EXPECT_EQ(row.LocalPosition().x, 0);

  // A move asked for just after a release reaches its end and reports it.
  blocks.PressRightButton(true);
  // The move is asked for 0.1 seconds into the glide of 0.3, while the row is still moving. A
  // glide that went on would pull the row away from 0 or keep the callback from running.
  Step(0.2);
  blocks.PressRightButton(false);
  Step(0.1);
  blocks.MoveTween(0, 0.5f, [&] { ++finished; });
  Step(0.6);
  EXPECT_EQ(finished, 3);
  EXPECT_EQ(row.LocalPosition().x, 0);
}

}  // namespace
}  // namespace tesslo
