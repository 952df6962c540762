/// The app's own set of fonts: Andika, and Noto Sans CJK for what Andika lacks. No other font of
/// the system is looked at, and a file is opened only when one of its glyphs is wanted.
#pragma once

#include <cstdint>

// The libraries' own names for these, so that this header need not include theirs.
// NOLINTBEGIN(bugprone-reserved-identifier)
using PangoContext = struct _PangoContext;
using PangoFontDescription = struct _PangoFontDescription;
using cairo_font_face_t = struct _cairo_font_face;
// NOLINTEND(bugprone-reserved-identifier)

namespace tesslo {

/// One weight and slant of one family.
enum class FontFace : uint8_t {};

namespace Fonts {

/// Han characters take their Korean forms in a Korean text, and their Chinese forms otherwise.
FontFace FaceFor(char32_t character, bool bold, bool italic, bool isKoreanText);

/// Lays out without hinting, so that a layout can be scaled freely.
PangoContext* Context();
void Describe(FontFace face, PangoFontDescription* description);
cairo_font_face_t* Outlines(FontFace face);

}  // namespace Fonts
}  // namespace tesslo
