#include "video/subtitle_display.h"

#include <gmock/gmock.h>

#include <set>

namespace tesslo {
namespace {

using testing::ElementsAre;
using Language = SubtitleSrtParser::eLanguage;

constexpr float kFrame = 1.0f / 60;

class SubtitleDisplayTest : public testing::Test {
 protected:
  explicit SubtitleDisplayTest(std::string_view srt =
                                   "1\n00:00:00 --> 00:00:00.8\nshort\n\n"
                                   "2\n00:00:01 --> 00:00:03\nlong\n\n"
                                   "3\n00:00:10 --> 00:00:14\nlater\n")
      : display(SubtitleSrtParser(srt)) {}

  /// Plays from `from` to `to` seconds, one frame at a time; answers the last frame.
  SubtitleDisplay::Frame Play(double from, double to) {
    SubtitleDisplay::Frame last;
    for (int frame = 0; from + frame * kFrame < to - 1e-6; ++frame) {
      last = display.Step(from + frame * kFrame, kFrame);
      if (last.text) shown.push_back(*last.text);
    }
    return last;
  }

  SubtitleDisplay display;
  std::vector<std::string> shown;
};

TEST_F(SubtitleDisplayTest, AShortBlockShowsAtOnceAndFadesOverHalfASecond) {
  Play(0, kFrame);
  EXPECT_THAT(shown, ElementsAre("short"));
  EXPECT_GT(Play(kFrame, 2 * kFrame).alpha, 0.95f);
  EXPECT_NEAR(Play(2 * kFrame, 0.26).alpha, 0.5f, 0.05f);
  EXPECT_EQ(Play(0.26, 0.55).alpha, 0);
}

TEST_F(SubtitleDisplayTest, ALongerBlockFadesInThenOutBeforeItEnds) {
  Play(0.9, 1.0);
  EXPECT_NEAR(Play(1.0, 1.25).alpha, 0.5f, 0.05f);
  EXPECT_EQ(Play(1.25, 1.6).alpha, 1);
  EXPECT_EQ(Play(1.6, 2.49).alpha, 1);
  EXPECT_LT(Play(2.49, 2.8).alpha, 0.5f);
  EXPECT_EQ(Play(2.8, 3.05).alpha, 0);
  EXPECT_THAT(shown, ElementsAre("long"));
}

TEST_F(SubtitleDisplayTest, AfterASeekTheEarlierBlocksFadeNoLongerHidesTheNewOne) {
  Play(1.0, 1.5);
  // The first block would fade out at 2.5 s of play; the child jumps to 10 s at once.
  Play(10.0, 12.9);
  EXPECT_EQ(display.fade.Alpha(), 1);
  EXPECT_EQ(Play(12.9, 14.0).alpha, 0);
  EXPECT_THAT(shown, ElementsAre("long", "later"));
}

TEST(SubtitleFade, WithoutFadingALineIsOnOrOff) {
  SubtitleFade fade;
  fade.useFade = false;
  EXPECT_EQ(fade.Step(kFrame), 0) << "nothing shown yet";
  fade.Show(2);
  EXPECT_EQ(fade.Step(kFrame), 1);
  EXPECT_EQ(fade.Step(1.6f), 1);
  EXPECT_EQ(fade.Step(kFrame), 0);
}

TEST(SubtitleLanguages, OnlyTheLanguagesWithAFileAreOffered) {
  const std::set<std::string> files{"song1/song1_us", "song1/song1_kr", "song2/song2_es"};
  const auto exists = [&](const std::string& path) { return files.contains(path); };
  EXPECT_THAT(SubtitleLanguages("song1", exists), ElementsAre(Language::US, Language::KR));
  EXPECT_TRUE(SubtitleLanguages("song3", exists).empty());
  EXPECT_EQ(SubtitlePath("song1", Language::KR), "song1/song1_kr");
  EXPECT_EQ(LanguageFromName("kr"), Language::KR);
  EXPECT_EQ(LanguageFromName("Us"), Language::US);
  EXPECT_EQ(LanguageFromName("Togglegroup"), std::nullopt);
  EXPECT_EQ(LanguageName(Language::JP), "JP");
  EXPECT_TRUE(ShowsSubtitles(true, Language::KR));
  EXPECT_FALSE(ShowsSubtitles(false, Language::KR));
  EXPECT_FALSE(ShowsSubtitles(true, Language::NONE));
}

}  // namespace
}  // namespace tesslo
