/*
 * Plays the gallery's pages through the whole app, by taps and drags, and checks what can be seen
 * afterwards. Each test opens its page from the ExerciseTest scene, then waits for a text or steps
 * the time before it looks. Rows, cards and blocks are looked up by object path, the rest mostly
 * by the text on the page.
 */
#include "tests/support/app_test.h"

namespace tesslo {
namespace {

/// The gallery's pages of the lists, effects and helpers, played as a person would.
class Gallery : public AppTest {
 protected:
  Gallery() { StartIn("ExerciseTest"); }

  /// Whether something on the screen lies on that path.
  bool Sees(const std::string& part) const {
    // The slashes on both sides make whole names match: "Row1" is not found in a path that ends
    // with "Row11". The slash added to the path lets its last name match too.
    return std::ranges::any_of(app->Look().objects, [&](const SeenObject& seen) {
      return (seen.path + "/").find("/" + part + "/") != std::string::npos;
    });
  }
};

TEST_F(Gallery, TheListsPageRecyclesItsRowsAndPagesItsCards) {
  app->Tap("Lists");
  app->WaitText("12 rows: the list scrolls");
  EXPECT_TRUE(Sees("Row0"));
  EXPECT_FALSE(Sees("Row11"));
  app->Drag({370, 330}, {370, 60}, 0.3);
  app->Step(1);
  EXPECT_TRUE(Sees("Row11")) << "the last row was made as it came into view";
  EXPECT_FALSE(Sees("Row0")) << "and the first one went";
  // Each tap takes three rows away: 12, 9, 6, 3.
  for (int i = 0; i < 3; ++i) app->Tap("Fewer");
  app->WaitText("3 rows: all fit, no scrolling");

  EXPECT_FALSE(Sees("Card5"));
  app->Tap("Right");
  app->Step(3);
  EXPECT_TRUE(Sees("Card5")) << "the glide brought new cards in";
  app->Tap("Run");
  EXPECT_FALSE(Sees("Block13"));
  app->Step(12);
  EXPECT_TRUE(Sees("Block13")) << "the row followed the program to its last block";
}

TEST_F(Gallery, TheEffectsAndHelpersAnswerTouches) {
  app->Tap("Effects");
  app->WaitTappable("Invisible");
  app->Tap("Invisible");
  app->WaitText("The invisible area was touched 1×");
  app->Tap("Outline mode");
  app->WaitText("Outline: OutlineVisible");
  app->Tap(Vec2(437, 237));
  app->WaitText("The ball in the picture was touched", 1);

  app->Tap("Helpers");
  app->WaitTappable("Figure");
  app->Tap("Figure");
  app->WaitText("The friend's state called the page back", 1);
  app->WaitText("An event placed from code", 3);
  app->WaitText("Wuzzamo v1.0.0");

  // The list is kept in a variable because star points into it. Searching the temporary result of
  // Look would leave nothing to point to.
  const std::vector<SeenObject> seen = app->Look().objects;
  const auto star = std::ranges::find_if(
      seen, [](const SeenObject& one) { return one.path.ends_with("TriggerPanel/star"); });
  ASSERT_NE(star, seen.end());
  // The rect holds a corner and then the size, so the corner plus half the size is the middle of
  // the star.
  const Vec2 grip(star->rect[0] + star->rect[2] / 2, star->rect[1] + star->rect[3] / 2);
  app->Drag(grip, grip + Vec2(92, 0));
  app->WaitText("The star went into the box", 1);
  // The first drag moved the star by 92, so the way back has to start from there.
  app->Drag(grip + Vec2(92, 0), grip);
  app->WaitText("The star left the box", 1);
}

}  // namespace
}  // namespace tesslo
