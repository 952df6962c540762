#include "video/subtitle_srt_parser.h"

#include <gmock/gmock.h>

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::vector<SubtitleBlock> Parse(std::string_view text) {
  return SubtitleSrtParser(text).Subtitles();
}

TEST(SubtitleSrtParser, BlocksEndAtAnEmptyLineOrTheEndOfTheFile) {
  EXPECT_THAT(Parse("1\n00:00:01,000 --> 00:00:03,500\nHello there"),
              ElementsAre(SubtitleBlock(1, 1, 3.5, "Hello there")));
  EXPECT_THAT(Parse("\xEF\xBB\xBF"
                    "7\r\n00:00:00,000 --> 00:00:01,000\r\nOne\r\nTwo\r\n\r\n\r\n"
                    "8\r00:01:00.25 --> 00:01:02\r\r"),
              ElementsAre(SubtitleBlock(7, 0, 1, "One\nTwo"), SubtitleBlock(8, 60.25, 62, "")));
}

TEST(SubtitleSrtParser, ALineThatFitsNoBlockIsSkipped) {
  EXPECT_THAT(Parse("intro\n2\nnot a time\n00:00:02 --> 00:00:04 --> 00:00:05\n"
                    "00:00:02,5 --> 00:00:04\nSing!\n"),
              ElementsAre(SubtitleBlock(2, 2.5, 4, "Sing!")));
  EXPECT_THAT(Parse("just words, no numbers"), IsEmpty());
  EXPECT_FALSE(SubtitleSrtParser(std::nullopt).IsLoaded());
}

TEST(SubtitleSrtParser, ADamagedFileIsAnErrorAndLeavesNoBlocks) {
  SubtitleSrtParser parser("1\n00:00:01 --> 00:00:02\nok\n");
  EXPECT_THROW(parser.Load("1\n00:00:01 --> 00:00:02\n\xff\xfe"), std::invalid_argument);
  EXPECT_FALSE(parser.IsLoaded());
  EXPECT_EQ(parser.GetForTime(1.5), nullptr);
  EXPECT_THROW(parser.Load(std::string("1\0\0", 3)), std::invalid_argument);
}

TEST(SubtitleSrtParser, TimeSpans) {
  struct Case {
    const char* text;
    std::optional<double> seconds;
  };
  for (const Case& test :
       {Case{"00:00:01.5", 1.5}, Case{" 01:02:03.0040 ", 3723.004}, Case{"1.00:00", 86400},
        Case{"00:05", 300}, Case{"23:59:59", 86399}, Case{"24:00:00", std::nullopt},
        Case{"00:60", std::nullopt}, Case{"00:00:60", std::nullopt}, Case{"00:00.5", std::nullopt},
        Case{"5", std::nullopt}, Case{"00:00:01.", std::nullopt}, Case{"-00:00:01", std::nullopt},
        Case{"", std::nullopt}, Case{"00:00:01.12345678", std::nullopt}}) {
    const std::optional<double> seconds = ParseTimeSpan(test.text);
    ASSERT_EQ(seconds.has_value(), test.seconds.has_value()) << test.text;
    if (seconds && test.seconds) EXPECT_NEAR(*seconds, *test.seconds, 1e-9) << test.text;
  }
}

TEST(SubtitleSrtParser, ABlockIsAnsweredOnlyAsPlaybackEntersIt) {
  SubtitleSrtParser parser(
      "1\n00:00:01 --> 00:00:03\nfirst\n\n2\n00:00:03 --> 00:00:05\nsecond\n\n"
      "3\n00:00:08 --> 00:00:09\nthird\n");
  const auto text = [&](double time) {
    const SubtitleBlock* block = parser.GetForTime(time);
    return block ? block->Text : "";
  };
  EXPECT_EQ(text(0.5), "");
  EXPECT_EQ(text(2.0), "first");
  EXPECT_EQ(text(2.1), "");
  EXPECT_EQ(text(2.9), "");
  EXPECT_EQ(text(3.0), "second");
  EXPECT_EQ(text(1.5), "first") << "a seek back shows it again";
  EXPECT_EQ(text(1.6), "") << "but not within the block shown last";
  EXPECT_EQ(text(8.5), "third") << "a seek forward";
  EXPECT_EQ(text(9.5), "");
  EXPECT_EQ(parser.FindSubtitleByTime(4)->Index, 2);
  EXPECT_EQ(parser.FindSubtitleByTime(6), nullptr);
  EXPECT_EQ(SubtitleSrtParser().GetForTime(1), nullptr);
}

}  // namespace
}  // namespace tesslo
