/*
 * Looks up members of described records and copies values knowing only their run-time type.
 * CopyValue chooses by kind, and the container helpers call it again for each element, so nested
 * values are copied to any depth. The same remap function is passed all the way down and decides
 * where copied references point.
 */
#include "engine/core/value_type.h"

#include <algorithm>

#include "engine/core/event.h"

namespace tesslo {
namespace {

using Remap = std::function<RefBase(const RefBase&)>;

// Searches from the back so that a derived class's member wins over a base's of the same name. The
// pointer lies inside `members`.
template <class Member>
const Member* FindLast(const std::vector<Member>& members, std::string_view name) {
  const auto found = std::find_if(members.rbegin(), members.rend(),
                                  [name](const Member& member) { return member.name == name; });
  return found == members.rend() ? nullptr : &*found;
}

template <class T>
void Assign(const void* from, void* to) {
  *static_cast<T*>(to) = *static_cast<const T*>(from);
}

void CopyList(const ListType& list, void* from, void* to, const Remap& remap) {
  // Clears the target before reading the elements, so `from` and `to` must be different lists. The
  // same holds for maps and optionals below.
  list.reset(to, list.size(from));
  for (size_t i = 0; i < list.size(from); ++i) {
    CopyValue(list.element(), list.at(from, i), list.at(to, i), remap);
  }
}

void CopyMap(const MapType& map, void* from, void* to, const Remap& remap) {
  map.clear(to);
  // The keys come from the source, so reading by key adds nothing there, while the same access on
  // `to` creates the entry.
  for (const std::string& key : map.keys(from)) {
    CopyValue(map.element(), map.at(from, key), map.at(to, key), remap);
  }
}

void CopyOptional(const OptionalType& optional, void* from, void* to, const Remap& remap) {
  optional.clear(to);
  if (const void* value = optional.get(from)) {
    CopyValue(optional.element(), value, optional.emplace(to), remap);
  }
}

// A binding can hold two references, its target and its argument, and both are remapped. Other
// arguments stay as copied.
void CopyBindings(const EventBase& from, EventBase& to, const Remap& remap) {
  to.bindings = from.bindings;
  for (Binding& binding : to.bindings) {
    binding.target = remap(binding.target);
    if (auto* reference = std::get_if<RefBase>(&binding.argument)) *reference = remap(*reference);
  }
}

}  // namespace

const Field* RecordType::FindField(std::string_view name) const { return FindLast(fields, name); }
const Method* RecordType::FindMethod(std::string_view name) const {
  return FindLast(methods, name);
}

void CopyValue(const ValueType& type, const void* constFrom, void* to, const Remap& remap) {
  void* from = const_cast<void*>(constFrom);  // The accessors serve reading and writing alike.
  using enum ValueType::Kind;
  switch (type.kind) {
    case Bool: return Assign<bool>(from, to);
    case Float: return Assign<float>(from, to);
    case Double: return Assign<double>(from, to);
    case Text: return Assign<std::string>(from, to);
    // The width is known only to the accessors, so the number passes through int64_t.
    case Integer: return type.As<IntegerType>().set(to, type.As<IntegerType>().get(from));
    case List: return CopyList(type.As<ListType>(), from, to, remap);
    case Map: return CopyMap(type.As<MapType>(), from, to, remap);
    case Optional: return CopyOptional(type.As<OptionalType>(), from, to, remap);
    case Event:
      return CopyBindings(*static_cast<EventBase*>(from), *static_cast<EventBase*>(to), remap);
    case Floats:
      std::copy_n(static_cast<float*>(from), type.As<FloatsType>().names.size(),
                  static_cast<float*>(to));
      return;
    case Record:
      // Inherited fields are already in this list, so bases need no step of their own.
      for (const Field& field : type.As<RecordType>().fields) {
        CopyValue(field.type(), field.locate(from), field.locate(to), remap);
      }
      return;
    case Reference: *static_cast<RefBase*>(to) = remap(*static_cast<RefBase*>(from)); return;
    // Both values then share one object; it is neither cloned nor remapped.
    case Shared: type.As<SharedType>().set(to, type.As<SharedType>().get(from)); return;
  }
}

}  // namespace tesslo
