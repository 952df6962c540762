/// The variables in scope at some point of a source file, and their substitution.
#pragma once

#include "tools/pack/scenes/source_node.h"

namespace tesslo {

class Variables {
 public:
  /// `values` is a map. Both it and `outer` must outlive this scope.
  explicit Variables(const SourceNode& values, const Variables* outer = nullptr)
      : values_(values), outer_(outer) {}

  /// A copy of `node` with every "$name" and "${name}" replaced, in keys too.
  SourceNode Substitute(const SourceNode& node) const;

 private:
  const SourceNode& Lookup(const std::string& dottedName, const SourceNode& where) const;
  std::string Interpolate(std::string_view text, const SourceNode& where) const;

  const SourceNode& values_;
  const Variables* outer_;
};

}  // namespace tesslo
