/*
 * Puts a heading line before a record's JSON, and reads only bytes that begin with that exact
 * line.
 */
#include "engine/store/object_format.h"

#include <fmt/core.h>

namespace tesslo::detail {
namespace {

constexpr int kFormatVersion = 1;

std::string Heading(std::string_view name) {
  return fmt::format("tesslo-object {} {}\n", kFormatVersion, name);
}

}  // namespace

std::string WriteObject(std::string_view name, const ValueType& type, const void* value) {
  return Heading(name) + WriteJsonText(type, value);
}

void ReadObject(std::string_view bytes, std::string_view name, const ValueType& type, void* value) {
  // The newline is part of the match, so a saved "Song[]" is not taken for a "Song". Raising
  // kFormatVersion turns away every file written before.
  const std::string heading = Heading(name);
  if (!bytes.starts_with(heading)) {
    throw ObjectError(fmt::format("not a saved {} of format {}", name, kFormatVersion));
  }
  try {
    ReadJsonText(bytes.substr(heading.size()), type, value);
  } catch (const JsonError& error) {
    throw ObjectError(fmt::format("a saved {} is damaged: {}", name, error.what()));
  }
}

}  // namespace tesslo::detail
