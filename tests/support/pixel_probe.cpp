/*
 * Finds colours in a bitmap and draws small bitmaps from letters. IsColor makes the matcher;
 * CountPixels and BoundsOf both take it through ForEachMatch, which hands them horizontal runs,
 * one pixel high, and they add up the widths or join the rectangles. Rows of a bitmap go from the
 * bottom up, which Checkered has to turn round.
 */
#include "tests/support/pixel_probe.h"

#include <fmt/core.h>

#include <optional>
#include <stdexcept>

namespace tesslo {
namespace {

MATCHER_P3(IsNear, name, color, tolerance, std::string(negation ? "is not " : "is ") + name) {
  const Color gap = (arg.ToColor() - color) * 255;
  // The extra half absorbs rounding in the float channels: with a tolerance of 3, gaps up to 3.5
  // pass. Alpha counts like the other channels.
  return std::max({std::abs(gap.r), std::abs(gap.g), std::abs(gap.b), std::abs(gap.a)}) <=
         tolerance + 0.5f;
}

/// Asks the matcher once for each run of equal pixels, since asking is slow.
void ForEachMatch(const Bitmap& picture, const testing::Matcher<Pixel>& matcher,
                  const std::function<void(const Rect& run)>& visit) {
  for (int y = 0; y < picture.height; ++y) {
    const Pixel* row = &picture.pixels[size_t(y) * picture.width];
    // The next run starts where the last one ended: pixels r r b give the runs 0 to 2 and 2 to 3.
    for (int from = 0, to = 0; from < picture.width; from = to) {
      while (to < picture.width && row[to] == row[from]) ++to;
      if (matcher.Matches(row[from])) visit(Rect::Between(Vec2(from, y), Vec2(to, y + 1)));
    }
  }
}

// White sets all three channels, and k sets none but stays opaque; an unknown letter gives the
// default pixel.
Pixel PixelFor(char letter) {
  if (std::string_view("rgbwk").find(letter) == std::string_view::npos) return {};
  const auto channel = [letter](char own) -> uint8_t {
    return letter == own || letter == 'w' ? 255 : 0;
  };
  return {channel('r'), channel('g'), channel('b'), 255};
}

}  // namespace

testing::Matcher<Pixel> IsColor(std::string_view color, int tolerance) {
  const std::optional<Color> parsed = Color::Parse(color);
  if (!parsed) throw std::invalid_argument(fmt::format("no colour: {}", color));
  return IsNear(std::string(color), *parsed, tolerance);
}

// GoogleTest finds this by its name and parameters, so a failed match shows the pixel as a hex
// colour.
void PrintTo(Pixel pixel, std::ostream* out) {
  *out << fmt::format("#{:02x}{:02x}{:02x}{:02x}", pixel.r, pixel.g, pixel.b, pixel.a);
}

int CountPixels(const Bitmap& picture, const testing::Matcher<Pixel>& matcher) {
  int count = 0;
  ForEachMatch(picture, matcher, [&](const Rect& run) { count += int(run.width); });
  return count;
}

Rect BoundsOf(const Bitmap& picture, const testing::Matcher<Pixel>& matcher) {
  Rect bounds;
  ForEachMatch(picture, matcher, [&](const Rect& run) {
    // A width of 0 means that no run has come yet. Without this the empty rectangle at the start
    // would be joined in and pull the bounds towards it.
    if (bounds.width == 0) bounds = run;
    bounds = Rect::Between(glm::min(bounds.Min(), run.Min()), glm::max(bounds.Max(), run.Max()));
  });
  return bounds;
}

Bitmap Checkered(const std::vector<std::string>& rows, int cell) {
  // The first row sets the width, so there must be one; a shorter row after it makes at() throw.
  Bitmap bitmap{int(rows.at(0).size()) * cell, int(rows.size()) * cell};
  // The last text row is pushed first. With two rows and a cell of 8, y from 15 to 8 reads rows[1]
  // and y from 7 to 0 reads rows[0].
  for (int y = bitmap.height - 1; y >= 0; --y) {
    for (int x = 0; x < bitmap.width; ++x) {
      bitmap.pixels.push_back(PixelFor(rows[y / cell].at(x / cell)));
    }
  }
  return bitmap;
}

}  // namespace tesslo
