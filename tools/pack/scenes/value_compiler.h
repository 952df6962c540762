/// Checks the fields written in a file against their types and turns them into the JSON that the
/// engine reads, collecting the assets they name.
#pragma once

#include <set>

#include "engine/core/json.h"
#include "tools/pack/scenes/object_table.h"

namespace tesslo {

class ValueCompiler {
 public:
  ValueCompiler(const SourceCatalogue& catalogue, const ObjectTable& objects)
      : catalogue_(catalogue), objects_(objects) {}

  /// References are resolved from the object `holder`.
  Json CompileFields(const SourceNode& fields, const RecordType& type, size_t holder);
  /// The fields of a shared value, which also gets to check them against each other.
  Json CompileInstance(const SourceNode& fields, const ClassInfo& info);
  std::vector<AssetId> Needs() const { return {needs_.begin(), needs_.end()}; }

 private:
  Json Compile(const SourceNode& node, const ValueType& type);
  Json CompileRecord(const SourceNode& node, const RecordType& type);
  Json CompileList(const SourceNode& node, const ListType& type);
  Json CompileReferences(const SourceNode& node, const ReferenceType& type) const;
  Json CompileShared(SourceNode node, const SharedType& type);
  Json CompileCall(const SourceNode& node, const EventType& event);

  const SourceCatalogue& catalogue_;
  const ObjectTable& objects_;
  size_t holder_ = 0;
  std::set<AssetId> needs_;
};

}  // namespace tesslo
