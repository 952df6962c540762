#include <gmock/gmock.h>

#include "profiles/sync/levenshtein_distance.h"

namespace tesslo {
namespace {

TEST(LevenshteinDistance, CountsEditsOfCodeUnitsBothWays) {
  const struct {
    const char* s;
    const char* t;
    int distance;
  } cases[] = {
      {"Anna", "Anna", 0},
      {"", "Bob", 3},
      {"Anna", "Ana", 1},
      {"anna", "Anna", 1},
      {"Anna", "Bob", 4},
      {"kitten", "sitting", 3},
      {" Anna", "Anna", 1},
      // Hangul syllables are one unit each.
      {"\xEC\xA7\x80\xEB\xAF\xBC", "\xEC\xA7\x80\xEC\x9B\x90", 1},
      // Letters outside the basic plane are two units, and these differ in both.
      {"\xF0\x9D\x90\x80", "\xF0\x9F\x98\x80", 2},
      {"\xF0\x9D\x90\x80", "", 2},
  };
  const LevenshteinDistance distance;
  for (const auto& expected : cases) {
    EXPECT_EQ(distance.LD(expected.s, expected.t), expected.distance) << expected.s;
    EXPECT_EQ(distance.LD(expected.t, expected.s), expected.distance) << expected.t;
  }
}

}  // namespace
}  // namespace tesslo
