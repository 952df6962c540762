/// The classes that files can name: components, data assets and animator behaviours.
#pragma once

#include "engine/core/value_type.h"

namespace tesslo {

struct ClassInfo {
  std::string_view name;
  const std::type_info* type;
  const RecordType* members;
  /// Null for a class that files cannot make.
  std::unique_ptr<Referable> (*create)();
};

namespace Classes {

/// Adding a class twice is harmless. See register_classes.h for the usual way in.
void Add(const ClassInfo& info);
const ClassInfo* Find(std::string_view name);
const ClassInfo* Find(const std::type_info& type);
inline const ClassInfo* Of(const Referable& object) { return Find(typeid(object)); }

}  // namespace Classes
}  // namespace tesslo
