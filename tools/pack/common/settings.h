/// Reading the optional settings of YAML sources.
#pragma once

#include "tools/pack/scenes/source_node.h"

namespace tesslo {

/// Fails unless the number lies within `min` to `max`.
double NumberWithin(const SourceNode& node, double min, double max);
double NumberOr(const SourceNode& map, std::string_view key, double preset, double min, double max);
bool BooleanOr(const SourceNode& map, std::string_view key, bool preset);
/// The entries of a list that may be left out.
const std::vector<SourceNode>& ListOr(const SourceNode& map, std::string_view key);

/// The value without its layout and comments, as part of a cache recipe.
std::string Canonical(const SourceNode& node);

/// The entry of `choices` whose `name` is `name`; fails at `where` with all the names otherwise.
template <class Choices>
const auto& Choose(const Choices& choices, std::string_view name, const SourceNode& where) {
  std::string names;
  for (const auto& choice : choices) {
    if (choice.name == name) return choice;
    names.append(names.empty() ? "" : ", ").append(choice.name);
  }
  where.Fail(std::string(name) + " is none of " + names);
}

}  // namespace tesslo
