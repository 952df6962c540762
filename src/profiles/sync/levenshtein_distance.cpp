/*
 * Measures the edit distance between two strings by turning both into UTF-16 units and filling the
 * usual dynamic-programming table row by row, with two rows held in memory.
 */
#include "profiles/sync/levenshtein_distance.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/strings.h"

namespace tesslo {
namespace {

std::u16string ToUtf16(std::string_view text) {
  std::u16string units;
  for (char32_t code : ToCodePoints(text)) {
    if (code < 0x10000) {
      units.push_back(static_cast<char16_t>(code));
      continue;
    }
    // A code point past 0xFFFF becomes a surrogate pair and so counts as two units: 0x1F600 leaves
    // 0xF600, which gives 0xD83D and 0xDE00.
    code -= 0x10000;
    units.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
    units.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
  }
  return units;
}

}  // namespace

int LevenshteinDistance::Minimum(int a, int b, int c) { return std::min({a, b, c}); }

int LevenshteinDistance::LD(std::string_view s, std::string_view t) const {
  const std::u16string a = ToUtf16(s);
  const std::u16string b = ToUtf16(t);
  if (a.empty()) return static_cast<int>(b.size());
  if (b.empty()) return static_cast<int>(a.size());
  // One row of the table at a time: row i needs only row i - 1.
  std::vector<int> previous(b.size() + 1);
  // Row 0 is the cost of building the first j units of `b` from nothing: j insertions.
  std::iota(previous.begin(), previous.end(), 0);
  std::vector<int> current(b.size() + 1);
  for (size_t i = 1; i <= a.size(); ++i) {
    current[0] = static_cast<int>(i);
    for (size_t j = 1; j <= b.size(); ++j) {
      const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
      current[j] = Minimum(previous[j - 1] + cost, current[j - 1] + 1, previous[j] + 1);
    }
    // The finished row becomes `previous`, which is why the result is read from there after the
    // last swap.
    std::swap(previous, current);
  }
  return previous[b.size()];
}

}  // namespace tesslo
