/// Looks at what is drawn: `EXPECT_THAT(Renderer::Capture().At(640, 360), IsColor("#ff0000"))`.
/// Points are pixels from the lower left corner.
#pragma once

#include <gmock/gmock.h>

#include "engine/render/renderer.h"

namespace tesslo {

/// Matches a Pixel against "#rrggbb" or "#rrggbbaa", each channel within `tolerance`.
testing::Matcher<Pixel> IsColor(std::string_view color, int tolerance = 3);
void PrintTo(Pixel pixel, std::ostream* out);

/// How many pixels match, and the rectangle around them, which is empty when none does.
int CountPixels(const Bitmap& picture, const testing::Matcher<Pixel>& matcher);
Rect BoundsOf(const Bitmap& picture, const testing::Matcher<Pixel>& matcher);

/// A picture in squares of `cell` pixels, written from the top row down as it will look: r, g, b,
/// w and k are red, green, blue, white and black, and anything else is clear.
Bitmap Checkered(const std::vector<std::string>& rows, int cell = 8);

}  // namespace tesslo
