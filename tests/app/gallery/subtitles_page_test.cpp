#include "engine/scene/scenes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/video/video_player.h"
#include "tests/support/app_test.h"
#include "video/subtitle_displayer.h"

namespace tesslo {
namespace {

/// The subtitles of the gallery's clip: English and Korean files, a language panel and a switch.
class SubtitlesPage : public AppTest {
 protected:
  static std::string Line() {
    const Object* subtitle = Scenes::FindObject("Subtitle");
    return subtitle ? subtitle->Get<Text>()->text : "";
  }
  static float LineAlpha() { return Scenes::FindObject("Subtitle")->Get<Text>()->color.a; }
  static double Time() { return Scenes::FindAll<VideoPlayer>().front()->Time(); }
  static bool Offered(const std::string& language) {
    const Object* entry = Scenes::FindObject("Togglegroup")->FindChild(language);
    return entry && entry->IsActive();
  }
};

TEST_F(SubtitlesPage, TheLinesFollowTheVoiceInTheChosenLanguage) {
  StartIn("ExerciseTest");
  app->Tap("SubtitlesTab");
  app->WaitText("Hello! I am a little duck.");
  // It fades in over half a second and holds.
  app->Step(0.6);
  EXPECT_FLOAT_EQ(LineAlpha(), 1);
  // Only the languages with a file are offered, and the first is chosen.
  app->Tap("LanguageButton");
  EXPECT_TRUE(Offered("US") && Offered("KR"));
  EXPECT_FALSE(Offered("JP") || Offered("CN") || Offered("ES"));
  EXPECT_TRUE(Scenes::FindObject("US")->FindChild("Toggle")->Get<Toggle>()->isOn);

  app->Tap("KR/Toggle");
  app->WaitText("나는 연못에서\n헤엄치는 게 좋아.");
  // The line is gone a fade's time before its block ends.
  ASSERT_TRUE(app->StepUntil([] { return Time() >= 6.45; }));
  EXPECT_LT(LineAlpha(), 0.2f);

  // Switched off, nothing shows, also when the next block comes.
  app->Tap("SubtitlesOn");
  EXPECT_EQ(Line(), "");
  ASSERT_TRUE(app->StepUntil([] { return Time() >= 7.5; }));
  EXPECT_EQ(Line(), "");
  app->Tap("SubtitlesOn");
  app->WaitText("꽥꽥! 또 만나!");
}

TEST_F(SubtitlesPage, ASeekBackShowsAnEarlierLineAgain) {
  StartIn("ExerciseTest");
  app->Tap("SubtitlesTab");
  app->WaitText("I like to swim\nin the pond.");
  const Object* seek = Scenes::FindObject("Seek");
  const std::optional<Rect> track = ScreenRectOf(*seek->FindChild("Track"));
  if (!track) FAIL() << "the seek bar's track is not on the screen";
  const float y = 720 - (track->y + track->height / 2);
  app->Drag(Vec2(track->x + track->width * static_cast<float>(Time() / 10), y),
            Vec2(track->x + track->width * 0.2f, y));
  app->WaitText("Hello! I am a little duck.");
  EXPECT_LT(Time(), 3.5);
}

TEST_F(SubtitlesPage, AtItsEndOrOnBackTheClipPlaysAgainInsteadOfLeavingTheGallery) {
  StartIn("ExerciseTest");
  app->Tap("SubtitlesTab");
  ASSERT_TRUE(app->StepUntil([] { return Time() > 9.5; }));
  ASSERT_TRUE(app->StepUntil([] { return Time() > 0.5 && Time() < 2; }));
  app->Step(0.5);
  EXPECT_TRUE(app->CanTap("BackButton"));
  app->Tap("BackButton");
  app->Step(0.5);
  EXPECT_LT(Time(), 1);
  EXPECT_TRUE(app->CanTap("BackButton"));
  EXPECT_EQ(app->Look().scenes, std::vector<std::string>{"ExerciseTest"});
}

}  // namespace
}  // namespace tesslo
