/*
 * Checks how described structs are written to JSON and read back, including the fields of a base
 * struct. Sample gathers the kinds of field under test, and its presets show which members the
 * input left alone.
 */
#include "engine/core/json.h"

#include <gmock/gmock.h>

namespace tesslo {
namespace {

// The values leave gaps, so writing a position instead of the value would show.
enum class Mood { Calm = 1, Glad = 7 };
TESSLO_DESCRIBE_ENUM(Mood, Calm, Glad)

struct Header {
  int msgType = 11;
  TESSLO_DESCRIBE(Header, (), msgType)
};

struct Sample : Header {
  int64_t id = 0;
  float share = 0;
  std::string name = "preset";
  Mood mood = Mood::Calm;
  Vec2 at{0};
  std::vector<Header> parts;
  std::optional<bool> answer;
  TESSLO_DESCRIBE(Sample, (Header), id, share, name, mood, at, parts, answer)
};

TEST(Json, WritesEveryFieldInDeclaredOrderAndReadsItBack) {
  Sample sample;
  // This is 2^53 + 1, which a double cannot hold, so the number must not pass through one.
  sample.id = 9007199254740993;
  sample.share = 0.7f;
  sample.name = "하\"나";
  sample.mood = Mood::Glad;
  sample.at = {100, 2.5f};
  sample.parts.resize(1);
  const std::string text =
      R"({"msgType":11,"id":9007199254740993,"share":0.7,"name":"하\"나","mood":7,)"
      R"("at":{"x":100.0,"y":2.5},"parts":[{"msgType":11}],"answer":null})";
  EXPECT_EQ(ToJson(sample), text);
  EXPECT_EQ(ToJson(FromJson<Sample>(text)), text);
}

TEST(Json, MissingAndNullMembersKeepTheirPresets) {
  // An unknown member is skipped, and 99, which names no enumerator, is kept and printed as a
  // number.
  const auto sample = FromJson<Sample>(R"({"name":null,"other":[1],"mood":99})");
  EXPECT_EQ(sample.msgType, 11);
  EXPECT_EQ(sample.name, "preset");
  EXPECT_EQ(EnumName(sample.mood), "99");
}

TEST(Json, WrongInputIsAnErrorThatQuotesNoValue) {
  // The numbers lie just past int64 and int or far beyond float, and the long run of brackets must
  // end in an error, not exhaust the stack.
  const std::string cases[] = {"",
                               "null",
                               "[]",
                               R"({"id":"secret"})",
                               R"({"id":1.5})",
                               R"({"id":9223372036854775808})",
                               R"({"msgType":2147483648})",
                               R"({"share":1e300})",
                               R"({"parts":[3]})",
                               R"({"name":"secret)",
                               std::string(100000, '[')};
  for (const std::string& text : cases) {
    EXPECT_THAT([&] { FromJson<Sample>(text); },
                testing::ThrowsMessage<JsonError>(testing::Not(testing::HasSubstr("secret"))))
        << text.substr(0, 40);
  }
}

}  // namespace
}  // namespace tesslo
