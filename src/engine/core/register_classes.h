/// `RegisterClasses<Image, Text>()` makes described classes known to files by name. Each module
/// does so in its classes.cpp, and src/app/components.cpp calls them all.
#pragma once

#include "engine/core/classes.h"
#include "engine/core/type_of.h"

namespace tesslo {

template <class T>
void RegisterClass() {
  ClassInfo info{DescribedName(static_cast<const T*>(nullptr)), &typeid(T),
                 &TypeOf<T>().template As<RecordType>(), nullptr};
  if constexpr (std::is_default_constructible_v<T>) {
    info.create = []() -> std::unique_ptr<Referable> { return std::unique_ptr<Referable>(new T); };
  }
  Classes::Add(info);
}

template <class... T>
void RegisterClasses() {
  (RegisterClass<T>(), ...);
}

}  // namespace tesslo
