/*
 * Walks the source once, keeping a stack of open tags for each kind of style, and stamps each
 * plain character with the state of those stacks. As the stacks are independent, tags of different
 * kinds may overlap, and closing an inner color or size brings back the outer one.
 */
#include "engine/text/markup.h"

#include "engine/core/strings.h"

namespace tesslo {
namespace {

// Counts the closing bracket too, so at most 23 characters may stand before it.
constexpr size_t kLongestTag = 24;
constexpr float kLargestSize = 1000;

constexpr std::pair<std::string_view, std::string_view> kColorNames[] = {
    {"black", "#000000"},  {"blue", "#0000ff"},  {"green", "#008000"},
    {"grey", "#808080"},   {"red", "#ff0000"},   {"orange", "#ffa500"},
    {"purple", "#800080"}, {"white", "#ffffff"}, {"yellow", "#ffff00"}};

std::optional<Color> ColorOf(std::string_view value) {
  for (const auto& [name, code] : kColorNames) {
    if (name == value) return Color::Parse(code);
  }
  return Color::Parse(value);
}

template <class T>
bool Open(std::vector<T>& open, std::optional<T> value) {
  if (value) open.push_back(*value);
  return value.has_value();
}

template <class T>
bool Close(std::vector<T>& open) {
  // A closing tag with nothing to close is refused and so stays in the text.
  if (open.empty()) return false;
  open.pop_back();
  return true;
}

template <class T>
std::optional<T> Innermost(const std::vector<T>& open) {
  return open.empty() ? std::nullopt : std::optional<T>(open.back());
}

class OpenTags {
 public:
  /// False when what stands between the brackets is no tag.
  bool Take(std::string_view tag) {
    if (tag == "b") return Open(bold_, {true});
    if (tag == "i") return Open(italic_, {true});
    if (tag == "/b") return Close(bold_);
    if (tag == "/i") return Close(italic_);
    if (tag == "/color") return Close(colors_);
    if (tag == "/size") return Close(sizes_);
    // Without '=', find gives npos, and adding 1 wraps to 0, so the value is the whole tag.
    const std::string_view value = tag.substr(tag.find('=') + 1);
    if (tag.starts_with("color=")) return Open(colors_, ColorOf(value));
    const std::optional<float> size = ParseNumber<float>(value);
    // An empty optional compares as less than 1, so a value that is no number is refused here.
    return tag.starts_with("size=") && size >= 1 && size <= kLargestSize && Open(sizes_, size);
  }

  StyledCharacter Style(char32_t code, int index) const {
    return {code, index, !bold_.empty(), !italic_.empty(), Innermost(colors_), Innermost(sizes_)};
  }

 private:
  std::vector<bool> bold_;
  std::vector<bool> italic_;
  std::vector<Color> colors_;
  std::vector<float> sizes_;
};

}  // namespace

std::vector<StyledCharacter> ParseMarkup(std::u32string_view source, bool readTags) {
  std::vector<StyledCharacter> characters;
  OpenTags tags;
  for (size_t i = 0; i < source.size(); ++i) {
    if (readTags && source[i] == '<') {
      const std::u32string_view rest = source.substr(i + 1, kLongestTag);
      const size_t end = rest.find('>');
      if (end != rest.npos && tags.Take(ToLowerAscii(ToUtf8(rest.substr(0, end))))) {
        // Stops on the '>', which the loop's own step then passes: for "<b>x", i goes from 0 to 2
        // and on to 3.
        i += end + 1;
        continue;
      }
    }
    // A refused '<' is kept alone and reading resumes right after it, so "<<b>" gives one '<' and
    // then opens bold.
    characters.push_back(tags.Style(source[i], static_cast<int>(i)));
  }
  return characters;
}

}  // namespace tesslo
