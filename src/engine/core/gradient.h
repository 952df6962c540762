/// Colours spread evenly from 0 to 1.
#pragma once

#include <vector>

#include "engine/core/describe.h"
#include "engine/core/math.h"

namespace tesslo {

/// The value at `fraction` of the way through evenly spread `values`, which must not be empty.
template <class T>
T Sample(const std::vector<T>& values, float fraction) {
  const float position = Clamp01(fraction) * static_cast<float>(values.size() - 1);
  const auto index = static_cast<size_t>(position);
  return Lerp(values[index], values[std::min(index + 1, values.size() - 1)], position - index);
}

struct Gradient {
  /// White when there are no colours.
  Color At(float fraction) const {
    if (colors.empty()) return Color::White();
    if (blend) return Sample(colors, fraction);
    const auto band = static_cast<size_t>(Clamp01(fraction) * static_cast<float>(colors.size()));
    return colors[std::min(band, colors.size() - 1)];
  }

  std::vector<Color> colors;
  /// When off, the colours are bands of equal width.
  bool blend = true;

  TESSLO_DESCRIBE(Gradient, (), colors, blend)
};

}  // namespace tesslo
