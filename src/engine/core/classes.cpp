/*
 * Keeps the described classes in two tables, by name and by C++ type. The type table points into
 * the name table, which works because an unordered_map does not move its elements as it grows.
 */
#include "engine/core/classes.h"

#include <stdexcept>
#include <typeindex>
#include <unordered_map>

namespace tesslo::Classes {
namespace {

std::unordered_map<std::string_view, ClassInfo> byName;
std::unordered_map<std::type_index, const ClassInfo*> byType;

}  // namespace

void Add(const ClassInfo& info) {
  // A second Add of the same class keeps the first entry; only a different type under that name
  // throws.
  const ClassInfo& kept = byName.try_emplace(info.name, info).first->second;
  if (*kept.type != *info.type) {
    throw std::logic_error("two classes are described as " + std::string(info.name));
  }
  byType[*info.type] = &kept;
}

const ClassInfo* Find(std::string_view name) {
  const auto found = byName.find(name);
  return found == byName.end() ? nullptr : &found->second;
}

const ClassInfo* Find(const std::type_info& type) {
  const auto found = byType.find(type);
  return found == byType.end() ? nullptr : found->second;
}

}  // namespace tesslo::Classes
