/// A file's objects in tree order, and the rules by which references find them.
#pragma once

#include "engine/core/classes.h"
#include "tools/pack/scenes/object_source.h"

namespace tesslo {

class ObjectTable {
 public:
  struct Row {
    const ObjectSource* source;
    size_t parent;
    /// One past its last descendant.
    size_t end;
  };
  /// An object, or one of its components.
  struct Target {
    size_t object;
    std::optional<size_t> component;
    const ClassInfo* info;
  };

  /// Empty, for a file without objects.
  ObjectTable() = default;
  explicit ObjectTable(const ObjectSource& root) { Add(root, 0); }

  const std::vector<Row>& Rows() const { return rows_; }
  /// The class that a component's key names.
  static const ClassInfo& ClassOf(const SourceNode& component);

  /// Per object that `reference` names from the object `from`: what it could mean there, which is
  /// the named component, or else each component and then the object itself.
  std::vector<std::vector<Target>> Resolve(std::string_view reference, size_t from,
                                           const SourceNode& where) const;

 private:
  void Add(const ObjectSource& source, size_t parent);
  std::vector<size_t> Follow(size_t start, std::span<const std::string> names) const;
  std::vector<size_t> FindObjects(std::string_view path, size_t from,
                                  const SourceNode& where) const;

  std::vector<Row> rows_;
};

}  // namespace tesslo
