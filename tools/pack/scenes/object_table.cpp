/*
 * Lays an object tree out as a flat list of rows and finds the objects and components that a
 * reference means. Add writes each object before its descendants, so a subtree is the unbroken
 * range from its row up to `end`, and the searches rely on that. Resolve splits a reference into
 * path and component key, FindObjects chooses where the path starts, and Follow walks it. Rows
 * point into the ObjectSource tree, which must outlive the table unmoved.
 */
#include "tools/pack/scenes/object_table.h"

#include "engine/core/strings.h"

namespace tesslo {

// A root with the children A and C, where A holds B, gives the rows root, A, B, C with the ends 4,
// 3, 3, 4. The row is addressed by index since the recursion may reallocate rows_.
void ObjectTable::Add(const ObjectSource& source, size_t parent) {
  const size_t index = rows_.size();
  rows_.push_back({&source, parent});
  for (const ObjectSource& child : source.children) Add(child, index);
  rows_[index].end = rows_.size();
}

// "Class#2" is looked up as "Class"; the suffix only keeps the keys of one object apart.
const ClassInfo& ObjectTable::ClassOf(const SourceNode& component) {
  const std::string name = component.key.substr(0, component.key.find('#'));
  const ClassInfo* info = Classes::Find(name);
  if (!info || !info->create) component.Fail("unknown component " + name);
  return *info;
}

std::vector<size_t> ObjectTable::Follow(size_t start, std::span<const std::string> names) const {
  if (names.empty()) return {start};
  const std::string& name = names.front();
  if (name == "." || name.empty()) return Follow(start, names.subspan(1));
  if (name == "..") return Follow(rows_[start].parent, names.subspan(1));
  std::vector<size_t> found;
  // Jumping to a child's `end` skips its descendants and lands on the next sibling.
  for (size_t child = start + 1; child < rows_[start].end; child = rows_[child].end) {
    if (name != "*" && name != rows_[child].source->Name()) continue;
    for (const size_t object : Follow(child, names.subspan(1))) found.push_back(object);
  }
  return found;
}

std::vector<size_t> ObjectTable::FindObjects(std::string_view path, size_t from,
                                             const SourceNode& where) const {
  if (rows_.empty()) where.Fail("this file has no objects to refer to");
  const std::vector<std::string> names = Split(path, '/');
  const std::string& first = names.front();
  // Such a path is followed from `from` alone, with no search further out.
  if (first.empty() || first == "." || first == ".." || first == "*") return Follow(from, names);

  // Searches outwards from `from`, so the nearest match wins. In each scope a path from its direct
  // children comes before a match deeper down, and only two deeper matches in the same scope are
  // ambiguous here. The root is its own parent, hence the stop at 0.
  for (size_t scope = from;; scope = rows_[scope].parent) {
    if (auto own = Follow(scope, names); !own.empty()) return own;
    std::vector<size_t> found;
    for (size_t start = scope; start < rows_[scope].end; ++start) {
      if (rows_[start].source->Name() != first) continue;
      std::vector<size_t> reached = Follow(start, std::span(names).subspan(1));
      if (reached.empty()) continue;
      if (!found.empty()) where.Fail("the reference " + std::string(path) + " is ambiguous");
      found = std::move(reached);
    }
    if (!found.empty() || scope == 0) return found;
  }
}

// "Panel/Title:Label" splits into the path "Panel/Title" and the key "Label". The key must match
// in full, so "Label" does not find "Label#2". A key that an object lacks leaves its target list
// empty, which the callers have to report.
std::vector<std::vector<ObjectTable::Target>> ObjectTable::Resolve(std::string_view reference,
                                                                   size_t from,
                                                                   const SourceNode& where) const {
  const size_t colon = reference.find(':');
  const std::string_view key = colon == std::string_view::npos ? "" : reference.substr(colon + 1);
  const std::vector<size_t> objects = FindObjects(reference.substr(0, colon), from, where);
  if (objects.empty()) where.Fail("unknown reference " + std::string(reference));
  if (objects.size() > 1 && !Contains(reference, "*")) {
    where.Fail("the reference " + std::string(reference) + " is ambiguous");
  }

  std::vector<std::vector<Target>> result;
  for (const size_t object : objects) {
    std::vector<Target>& targets = result.emplace_back();
    const std::vector<SourceNode>& components = rows_[object].source->components.children;
    for (size_t i = 0; i < components.size(); ++i) {
      if (key.empty() || key == components[i].key) {
        targets.push_back({object, i, &ClassOf(components[i])});
      }
    }
    if (key.empty()) targets.push_back({object, std::nullopt, Classes::Find(typeid(Object))});
  }
  return result;
}

}  // namespace tesslo
