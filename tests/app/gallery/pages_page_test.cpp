#include "engine/audio/audio.h"
#include "engine/render/renderer.h"
#include "tests/support/app_test.h"
#include "tests/support/pixel_probe.h"

namespace tesslo {
namespace {

using testing::Contains;

/// The sample storybook in the gallery, played through the pointer.
class PagesPage : public AppTest, public Referable {
 protected:
  PagesPage() {
    Audio::ClipStarted().Add(this, [this](const AudioClip& clip) { heard.push_back(clip.name); });
  }

  std::vector<int> Rect(const std::string& end) const {
    for (const SeenObject& seen : app->Look().objects) {
      if (seen.path.ends_with(end)) return seen.rect;
    }
    throw DriveError(end + " is not shown");
  }
  /// Pixels of the word being said in the first block, whose letters are drawn in yellow.
  int LitPixels() const {
    const std::vector<int> text = Rect("Page1/Text1");
    const Bitmap screen = Renderer::Capture();
    const testing::Matcher<Pixel> lit = IsColor("#ffd84a", 12);
    int count = 0;
    for (int y = screen.height - text[1] - text[3]; y < screen.height - text[1]; ++y) {
      for (int x = text[0]; x < text[0] + text[2]; ++x) count += lit.Matches(screen.At(x, y));
    }
    return count;
  }

  std::vector<std::string> heard;
};

TEST_F(PagesPage, ReadsEachPageAloudWithTheWordsLightingAsTheyAreSaid) {
  StartIn("ExerciseTest");
  app->Tap("PagesTab");
  app->WaitText("wakes up by the pond.");
  EXPECT_TRUE(app->Shows("1 / 7"));
  ASSERT_TRUE(app->StepUntil([&] { return !heard.empty(); }, 5));
  EXPECT_EQ(heard.front(), "page1_line1");

  // Lit while the sentence is said, and dark in the pause after it.
  int litFrames = 0;
  for (int i = 0; i < 30; ++i) {
    app->Step(0.1);
    litFrames += LitPixels() > 50 ? 1 : 0;
  }
  EXPECT_GT(litFrames, 10);
  app->Step(1.5);
  EXPECT_EQ(LitPixels(), 0);

  // A tap on the first word says it alone, and lights it.
  const std::vector<int> text = Rect("Page1/Text1");
  const int wordsLeft = text[0] + text[2] / 2 - 260;
  app->Tap(Vec2(wordsLeft + 30, text[1] + text[3] / 2));
  app->Step(0.1);
  EXPECT_EQ(heard.back(), "little_duck");

  // The duck quacks only where it is drawn, and not again until its quack is over.
  const std::vector<int> duck = Rect("Page1/Duck");
  const auto heardSince = [&](size_t from) {
    return std::vector<std::string>(heard.begin() + static_cast<ptrdiff_t>(from), heard.end());
  };
  size_t from = heard.size();
  app->Tap(Vec2(duck[0] + 8, duck[1] + 8));
  app->Step(0.1);
  EXPECT_THAT(heardSince(from), testing::Not(Contains("quack"))) << "the clear corner";
  app->Tap(Vec2(duck[0] + duck[2] / 2, duck[1] + duck[3] * 3 / 4));
  app->Step(0.1);
  EXPECT_THAT(heardSince(from), Contains("quack"));
  from = heard.size();
  app->Tap(Vec2(duck[0] + duck[2] / 2, duck[1] + duck[3] * 3 / 4));
  app->Step(0.1);
  EXPECT_THAT(heardSince(from), testing::Not(Contains("quack")));

  app->Tap("Next");
  app->WaitText("She swims over to say hello to Frog.");
  EXPECT_TRUE(app->Shows("Frog says ribbit, ribbit!"));
  const int frogY = Rect("Page2/Frog")[1];
  app->Tap("Page2/Frog");
  app->Step(0.3);
  EXPECT_LT(Rect("Page2/Frog")[1], frogY - 40) << "the frog jumps";
  app->Step(1);
  EXPECT_EQ(Rect("Page2/Frog")[1], frogY) << "and lands again";

  for (const char* next :
       {"butterfly dances", "Pitter patter", "Duck swims home", "6 / 7", "The end. Well done!"}) {
    app->Tap("Next");
    app->WaitText(next);
    app->Step(1);
  }
  EXPECT_TRUE(app->Shows("7 / 7"));
  ASSERT_TRUE(app->StepUntil([&] { return heard.back() == "end_line"; }, 5));
  EXPECT_THAT(heard, Contains("drip")) << "the rainy page's own sound";

  app->Tap("Previous");
  app->WaitText("6 / 7");
}

}  // namespace
}  // namespace tesslo
