/*
 * Chooses one of eight fixed faces for a character and hands that face to Pango for layout or to
 * Cairo for outlines. A FontFace is an index into kFaces: FaceFor works it out, and Describe and
 * Outlines look it up through Installed, which throws when the file is not there. Both libraries
 * get their patterns from PatternOf, so they agree on file and index. The context, the Latin
 * lookup font and the outlines are made on first use and kept in statics.
 */
#include "engine/text/fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <hb.h>
#include <pango/pangocairo.h>

#include <array>
#include <stdexcept>
#include <string>

#include "engine/store/files.h"

#if __has_feature(address_sanitizer)
/// Fontconfig links its live data by offsets, which the leak checker cannot follow. The names are
/// the hooks that the sanitizer's runtime looks for.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
// NOLINTEND(bugprone-reserved-identifier)
#endif

namespace tesslo::Fonts {
namespace {

struct FaceFile {
  /// Each face is a family of its own, so that Pango has nothing to choose.
  const char* family;
  const char* path;
  // The regular Korean and Chinese faces share one .ttc file and are told apart by this.
  int indexInFile = 0;
};

constexpr const char* kFontFolder = "/usr/share/fonts/";
// Offsets into kFaces, so the order of that table matters: a family starts at its base and its
// bold face follows directly. Bold italic Latin is 2 + 1 = 3, "latin-bi"; bold Korean is 4 + 1 =
// 5, "korean-b".
constexpr int kBold = 1, kItalic = 2, kKorean = 4, kChinese = 6;
constexpr FaceFile kFaces[] = {{"latin", "truetype/andika/Andika-Regular.ttf"},
                               {"latin-b", "truetype/andika/Andika-Bold.ttf"},
                               {"latin-i", "truetype/andika/Andika-Italic.ttf"},
                               {"latin-bi", "truetype/andika/Andika-BoldItalic.ttf"},
                               {"korean", "opentype/noto/NotoSansCJK-Regular.ttc", 1},
                               {"korean-b", "opentype/noto/NotoSansCJK-Bold.ttc", 1},
                               {"chinese", "opentype/noto/NotoSansCJK-Regular.ttc", 2},
                               {"chinese-b", "opentype/noto/NotoSansCJK-Bold.ttc", 2}};

std::string PathOf(const FaceFile& face) { return std::string(kFontFolder) + face.path; }

const FaceFile& Installed(FontFace face) {
  static std::array<bool, std::size(kFaces)> isChecked{};
  const auto index = static_cast<size_t>(face);
  // The disk is asked until the file has been found once. A missing file throws before the flag is
  // set, so the next call looks again.
  if (!isChecked[index] && !Files::IsFile(PathOf(kFaces[index]))) {
    throw std::runtime_error("the font " + PathOf(kFaces[index]) + " is not installed");
  }
  isChecked[index] = true;
  return kFaces[index];
}

/// Written by hand, because letting fontconfig examine the CJK files takes most of a second.
FcPattern* PatternOf(const FaceFile& face) {
  // Fallback is off, so Pango consults this set only for its own sample text.
  FcCharSet* ascii = FcCharSetCreate();
  for (FcChar32 character = ' '; character <= '~'; ++character) FcCharSetAddChar(ascii, character);
  FcPattern* pattern = FcPatternBuild(
      nullptr, FC_FAMILY, FcTypeString, face.family, FC_FILE, FcTypeString, PathOf(face).c_str(),
      FC_INDEX, FcTypeInteger, face.indexInFile, FC_FONTFORMAT, FcTypeString, "TrueType",
      FC_SCALABLE, FcTypeBool, FcTrue, FC_CHARSET, FcTypeCharSet, ascii, nullptr);
  FcCharSetDestroy(ascii);
  return pattern;
}

PangoContext* MakeContext() {
  FcConfig* config = FcConfigCreate();
  // Pango initialises fontconfig, which scans the system's fonts unless a set is current already.
  FcConfigSetCurrent(config);
  // Making the configuration current has also built its system set, so there is a set to add to
  // only after that call. The set takes over the patterns.
  FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
  for (const FaceFile& face : kFaces) FcFontSetAdd(fonts, PatternOf(face));
  FcConfigDestroy(config);

  PangoFontMap* map = pango_cairo_font_map_new();
  PangoContext* context = pango_font_map_create_context(map);
  g_object_unref(map);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(context, false);
  pango_context_set_language(context, pango_language_from_string("en"));
  return context;
}

bool IsInLatinFont(char32_t character) {
  // ASCII is answered without opening the Latin file, which the first other character loads for
  // good.
  if (character < 0x80) return true;
  static hb_font_t* const font = [] {
    hb_blob_t* blob = hb_blob_create_from_file(PathOf(kFaces[0]).c_str());
    hb_face_t* face = hb_face_create(blob, 0);
    hb_font_t* made = hb_font_create(face);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return made;
  }();
  hb_codepoint_t glyph = 0;
  return hb_font_get_nominal_glyph(font, character, &glyph);
}

}  // namespace

FontFace FaceFor(char32_t character, bool bold, bool italic, bool isKoreanText) {
  const int family = isKoreanText ? kKorean : kChinese;
  // Italic counts only for characters in the Latin font, as the table has no slanted Korean or
  // Chinese face.
  const int regular = IsInLatinFont(character) ? (italic ? kItalic : 0) : family;
  return static_cast<FontFace>(regular + (bold ? kBold : 0));
}

PangoContext* Context() {
  static PangoContext* const context = MakeContext();
  return context;
}

void Describe(FontFace face, PangoFontDescription* description) {
  pango_font_description_set_family_static(description, Installed(face).family);
}

cairo_font_face_t* Outlines(FontFace face) {
  static std::array<cairo_font_face_t*, std::size(kFaces)> opened{};
  // A reference into the cache, so that the assignment below fills the slot. The cache keeps
  // ownership of the face.
  cairo_font_face_t*& outlines = opened[static_cast<size_t>(face)];
  if (!outlines) {
    FcPattern* pattern = PatternOf(Installed(face));
    outlines = cairo_ft_font_face_create_for_pattern(pattern);
    FcPatternDestroy(pattern);
  }
  return outlines;
}

}  // namespace tesslo::Fonts
