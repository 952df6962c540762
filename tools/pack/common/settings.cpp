/*
 * Reads settings from a map node, using the preset only where the key is missing, and writes nodes
 * as text for cache recipes.
 */
#include "tools/pack/common/settings.h"

#include <fmt/format.h>

namespace tesslo {

double NumberWithin(const SourceNode& node, double min, double max) {
  const double number = node.Number();
  if (number < min || number > max) {
    node.Fail(fmt::format("{} is not within {} to {}", node.text, min, max));
  }
  return number;
}

// Only a written number is checked; the preset is returned as it is, even outside the range.
double NumberOr(const SourceNode& map, std::string_view key, double preset, double min,
                double max) {
  const SourceNode* node = map.Find(key);
  return node ? NumberWithin(*node, min, max) : preset;
}

bool BooleanOr(const SourceNode& map, std::string_view key, bool preset) {
  const SourceNode* node = map.Find(key);
  return node ? node->Boolean() : preset;
}

const std::vector<SourceNode>& ListOr(const SourceNode& map, std::string_view key) {
  // Static, since the caller gets a reference that must outlive the call.
  static const std::vector<SourceNode> kNone;
  const SourceNode* node = map.Find(key);
  return node ? node->List() : kNone;
}

// The length marks where the text ends, whatever brackets it holds: "a(" without children gives
// "2:a(()".
std::string Canonical(const SourceNode& node) {
  std::string text = fmt::format("{}:{}(", node.text.size(), node.text);
  for (const SourceNode& child : node.children) text += child.key + '=' + Canonical(child);
  return text + ')';
}

}  // namespace tesslo
