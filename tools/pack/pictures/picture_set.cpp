#include "tools/pack/pictures/picture_set.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/store/files.h"

namespace tesslo {
namespace {

constexpr int kSide = 32;

}  // namespace

// Parsing all nine megabytes would take longer than the rest of a build, so the entries are found
// by their indentation, which the pinned version fixes, and parsed one by one.
void PictureSet::Index() const {
  constexpr std::string_view kOpening = "\n\t\t\"";
  constexpr std::string_view kClosing = "\n\t\t}";
  text_ = Files::Read(file_).value_or("");
  const std::string_view text = text_;
  for (size_t at = text.find(kOpening); at != text.npos; at = text.find(kOpening, at)) {
    const size_t name = at + kOpening.size();
    const size_t start = text.find('{', name);
    at = text.find(kClosing, name);
    if (at == text.npos) break;
    entries_[text.substr(name, text.find('"', name) - name)] =
        text.substr(start, at + kClosing.size() - start);
  }
}

std::optional<std::string> PictureSet::Svg(const std::string& name) const {
  std::call_once(indexed_, [this] { Index(); });
  if (entries_.empty()) throw std::runtime_error("the picture set is missing: " + file_);
  const auto found = entries_.find(name);
  if (found == entries_.end()) return std::nullopt;
  Json entry = ParseJson(found->second);
  const bool isMirrored = entry.value("hFlip", false);
  if (entry.contains("parent")) entry = ParseJson(entries_.at(entry.value("parent", "")));
  return fmt::format(R"(<svg viewBox="0 0 {} {}"><g transform="{}">{}</g></svg>)", kSide,
                     entry.value("height", kSide),
                     isMirrored ? fmt::format("matrix(-1 0 0 1 {} 0)", kSide) : "scale(1)",
                     entry.value("body", ""));
}

}  // namespace tesslo
