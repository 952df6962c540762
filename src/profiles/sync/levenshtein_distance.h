/// How far apart two profile names are, so that the sync can show likely duplicates together.
/// Names are measured in UTF-16 code units, compared exactly: case counts and nothing is trimmed.
#pragma once

#include <string_view>

namespace tesslo {

class LevenshteinDistance {
 public:
  /// The number of single code-unit insertions, deletions and substitutions from `s` to `t`.
  int LD(std::string_view s, std::string_view t) const;
  static int Minimum(int a, int b, int c);
};

}  // namespace tesslo
