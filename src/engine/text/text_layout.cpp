#include "engine/text/text_layout.h"

#include <pango/pango.h>

#include <cstring>
#include <list>
#include <memory>
#include <unordered_map>

#include "engine/core/strings.h"
#include "engine/text/markup.h"
#include "engine/text/unicode.h"

namespace tesslo {
namespace {

// Every text is shaped at one size and scaled, so Pango loads each face once, whatever sizes occur.
constexpr float kShapingSize = 64 * PANGO_SCALE;
// In font sizes. The fonts' own line metrics differ widely and leave room for stacked accents;
// these put capitals and digits in the middle of their line in every script.
constexpr float kLineHeight = 1.25f;
constexpr float kAscent = 0.98f;
/// Keeps a text on one line in a box that was sized from its preferred width.
constexpr float kWidthTolerance = 0.05f;
constexpr float kWidestBox = 1e9f;
constexpr char32_t kWordJoiner = 0x2060;

bool IsHangul(char32_t c) { return (c >= 0xac00 && c <= 0xd7a3) || (c >= 0x3131 && c <= 0x318e); }

/// A text handed to Pango, which can then be broken into lines at any size.
class Paragraphs {
 public:
  Paragraphs(std::u32string_view source, const TextStyle& style)
      : style_(style), length_(source.size()), characters_(ParseMarkup(source, style.richText)) {
    const bool isKorean = std::ranges::any_of(source, IsHangul);
    for (const StyledCharacter& one : characters_) {
      faces_.push_back(
          Fonts::FaceFor(one.code, style.bold || one.bold, style.italic || one.italic, isKorean));
    }
    SetText();
    SetAttributes();
  }

  /// With the box's top left corner at the origin and every line at its left edge.
  TextLayout Break(float fontSize, float width, PangoWrapMode mode) {
    const float units =
        std::clamp((width + kWidthTolerance) * kShapingSize / fontSize, 0.0f, kWidestBox);
    pango_layout_set_width(layout_.get(), style_.wrap ? static_cast<int>(units) : -1);
    pango_layout_set_wrap(layout_.get(), mode);

    TextLayout result{.fontSize = fontSize};
    result.characters.resize(length_, {.line = -1});
    for (GSList* line = pango_layout_get_lines_readonly(layout_.get()); line; line = line->next) {
      AddLine(*static_cast<PangoLayoutLine*>(line->data), result);
    }
    PlaceUnshaped(result);
    return result;
  }

 private:
  static constexpr int kNoCharacter = -1;

  void SetText() {
    std::string text;
    const auto append = [&](char32_t code, int owner) {
      text += ToUtf8({&code, 1});
      owners_.resize(text.size(), owner);
    };
    char32_t previous = ' ';
    for (int i = 0; i < std::ssize(characters_); ++i) {
      const char32_t code = characters_[i].code;
      // Unicode lets Korean break between any two syllables, but readers expect whole words.
      if ((IsHangul(code) || IsHangul(previous)) && !Unicode::IsSpace(code) &&
          !Unicode::IsSpace(previous)) {
        append(kWordJoiner, kNoCharacter);
      }
      append(Unicode::IsControl(code) && !Unicode::IsSpace(code) ? kWordJoiner : code, i);
      previous = code;
    }
    pango_layout_set_text(layout_.get(), text.data(), static_cast<int>(text.size()));
  }

  void SetAttributes() {
    PangoAttrList* list = pango_attr_list_new();
    pango_attr_list_insert(list, pango_attr_fallback_new(false));
    pango_attr_list_insert(list, pango_attr_insert_hyphens_new(false));
    // A child who is learning letters must see each of them, and effects count on one glyph each.
    pango_attr_list_insert(list, pango_attr_font_features_new("liga=0,clig=0"));

    PangoFontDescription* font = pango_font_description_new();
    PangoAttribute* run = nullptr;
    for (int byte = 0, first = 0; byte < std::ssize(owners_); ++byte) {
      const int i = owners_[byte];
      if (i == kNoCharacter) continue;
      if (run && faces_[i] == faces_[first] && characters_[i].size == characters_[first].size) {
        continue;
      }
      if (run) run->end_index = byte;
      first = i;
      Fonts::Describe(faces_[i], font);
      pango_font_description_set_absolute_size(font, kShapingSize * RelativeSize(i));
      run = pango_attr_font_desc_new(font);
      run->start_index = byte;
      pango_attr_list_insert(list, run);
    }
    pango_font_description_free(font);
    pango_layout_set_attributes(layout_.get(), list);
    pango_attr_list_unref(list);
  }

  float RelativeSize(int i) const {
    const std::optional<float>& size = characters_[i].size;
    return size ? *size / style_.fontSize : 1;
  }

  /// Where a line starts in the source. Tags after a line feed belong to the new line.
  int FirstCharacter(const PangoLayoutLine& line) const {
    if (line.start_index == 0) return 0;
    if (line.is_paragraph_start) return characters_[owners_[line.start_index - 1]].index + 1;
    // A joiner is always followed by a character.
    size_t byte = line.start_index;
    while (owners_[byte] == kNoCharacter) ++byte;
    return characters_[owners_[byte]].index;
  }

  void AddLine(const PangoLayoutLine& shaped, TextLayout& result) const {
    const size_t firstGlyph = result.glyphs.size();
    TextLayout::Line line{FirstCharacter(shaped)};
    for (GSList* run = shaped.runs; run; run = run->next) {
      line.width = AddRun(*static_cast<PangoGlyphItem*>(run->data), line.width, result);
    }

    const auto glyphs = std::span(result.glyphs).subspan(firstGlyph);
    float size = glyphs.empty() ? result.fontSize : 0;
    for (const TextLayout::Glyph& glyph : glyphs) size = std::max(size, glyph.size);
    if (!result.lines.empty()) {
      line.top = result.lines.back().top - result.lines.back().height * style_.lineSpacing;
    }
    line.height = size * kLineHeight;
    for (TextLayout::Glyph& glyph : glyphs) glyph.origin.y += line.top - size * kAscent;
    result.lines.push_back(line);
    result.size = {std::max(result.size.x, line.width), line.height - line.top};
  }

  /// Gives the pen's position after the run.
  float AddRun(const PangoGlyphItem& run, float x, TextLayout& result) const {
    const float scale = result.fontSize / kShapingSize;
    const int line = static_cast<int>(result.lines.size());
    for (int g = 0; g < run.glyphs->num_glyphs; ++g) {
      const int i = owners_[run.item->offset + run.glyphs->log_clusters[g]];
      const PangoGlyphInfo& info = run.glyphs->glyphs[g];
      const float advance = static_cast<float>(info.geometry.width) * scale;
      if (i == kNoCharacter) continue;
      const StyledCharacter& one = characters_[i];
      TextLayout::Character& placed = result.characters[one.index];
      if (placed.line < 0) placed = {x, 0, line};
      placed.advance += advance;
      if (info.glyph != PANGO_GLYPH_EMPTY && !Unicode::IsSpace(one.code)) {
        const Vec2 offset = Vec2(info.geometry.x_offset, -info.geometry.y_offset) * scale;
        const uint32_t id = (info.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0 ? 0 : info.glyph;
        result.glyphs.push_back({faces_[i], id, result.fontSize * RelativeSize(i),
                                 Vec2(x, 0) + offset, one.color, one.index});
      }
      x += advance;
    }
    return x;
  }

  /// Tags and line feeds stand where the character before them ends.
  static void PlaceUnshaped(TextLayout& result) {
    TextLayout::Character pen;
    for (int i = 0; i < std::ssize(result.characters); ++i) {
      while (pen.line + 1 < std::ssize(result.lines) &&
             result.lines[pen.line + 1].firstCharacter <= i) {
        pen = {.line = pen.line + 1};
      }
      TextLayout::Character& placed = result.characters[i];
      if (placed.line < 0) placed = pen;
      pen.x = placed.x + placed.advance;
    }
  }

  const TextStyle& style_;
  size_t length_;
  std::vector<StyledCharacter> characters_;
  std::vector<FontFace> faces_;
  /// For each byte of Pango's text, its place in `characters_`.
  std::vector<int> owners_;
  std::unique_ptr<PangoLayout, decltype(&g_object_unref)> layout_{
      pango_layout_new(Fonts::Context()), g_object_unref};
};

/// Whole words must fit, so that a long word makes the text smaller before it is ever split.
float FittingSize(Paragraphs& paragraphs, const TextStyle& style, Vec2 room) {
  const auto fits = [&](float size) {
    const Vec2 needed = paragraphs.Break(size, room.x, PANGO_WRAP_WORD).size;
    return needed.x <= room.x + kWidthTolerance && needed.y <= room.y + kWidthTolerance;
  };
  if (fits(style.fontSize)) return style.fontSize;
  float small = std::clamp(style.minFontSize, 1.0f, style.fontSize);
  for (float large = style.fontSize; large - small > 1;) {
    const float middle = std::round((small + large) / 2);
    (fits(middle) ? small : large) = middle;
  }
  return small;
}

void Align(TextLayout& layout, Vec2 fraction, const Rect& box) {
  const float top = box.y + layout.size.y + (box.height - layout.size.y) * fraction.y;
  for (TextLayout::Line& line : layout.lines) {
    line.top += top;
    line.left = box.x + (box.width - line.width) * fraction.x;
  }
  for (TextLayout::Character& one : layout.characters) one.x += layout.lines[one.line].left;
  for (TextLayout::Glyph& glyph : layout.glyphs) {
    glyph.origin += Vec2(layout.lines[layout.characters[glyph.character].line].left, top);
  }
}

/// The layouts made last, for the same text in the same box again: a page that opens again, or
/// another row of a list. Bounded by count and by characters, since a page of terms is long.
class RecentLayouts {
 public:
  static constexpr size_t kMostLayouts = 512;
  static constexpr size_t kMostCharacters = size_t(1) << 16;

  static std::string KeyOf(std::string_view text, const TextStyle& style, const Rect& box) {
    std::string key(text);
    const auto add = [&](const auto& value) {
      char bytes[sizeof(value)];
      std::memcpy(bytes, &value, sizeof(value));
      key.append(bytes, sizeof(value));
    };
    for (const float value : {style.fontSize, style.lineSpacing, style.minFontSize, box.x, box.y,
                              box.width, box.height}) {
      add(value);
    }
    for (const bool value :
         {style.bold, style.italic, style.wrap, style.shrinkToFit, style.richText}) {
      add(value);
    }
    add(style.alignment);
    return key;
  }

  const TextLayout* Find(const std::string& key) {
    const auto found = byKey_.find(key);
    if (found == byKey_.end()) return nullptr;
    order_.splice(order_.begin(), order_, found->second);
    return &found->second->second;
  }

  void Add(std::string key, const TextLayout& layout) {
    characters_ += layout.characters.size();
    order_.emplace_front(key, layout);
    byKey_.emplace(std::move(key), order_.begin());
    while (order_.size() > kMostLayouts || (characters_ > kMostCharacters && order_.size() > 1)) {
      characters_ -= order_.back().second.characters.size();
      byKey_.erase(order_.back().first);
      order_.pop_back();
    }
  }

 private:
  std::list<std::pair<std::string, TextLayout>> order_;
  std::unordered_map<std::string, decltype(order_)::iterator> byKey_;
  size_t characters_ = 0;
};

RecentLayouts recentLayouts;

TextLayout LayOutAnew(std::string_view text, const TextStyle& wanted, const Rect& box) {
  TextStyle style = wanted;
  style.fontSize = std::max(style.fontSize, 1.0f);
  Paragraphs paragraphs(ToCodePoints(text), style);
  const float size =
      style.shrinkToFit ? FittingSize(paragraphs, style, box.Size()) : style.fontSize;
  TextLayout layout = paragraphs.Break(size, box.width, PANGO_WRAP_WORD_CHAR);
  Align(layout, AlignmentFraction(style.alignment), box);
  return layout;
}

}  // namespace

TextLayout LayOutText(std::string_view text, const TextStyle& style, const Rect& box) {
  std::string key = RecentLayouts::KeyOf(text, style, box);
  if (const TextLayout* recent = recentLayouts.Find(key)) return *recent;
  TextLayout layout = LayOutAnew(text, style, box);
  recentLayouts.Add(std::move(key), layout);
  return layout;
}

}  // namespace tesslo
