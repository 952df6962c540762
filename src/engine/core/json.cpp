/*
 * Turns JSON into values and back by walking a value beside the description of its type. Text is
 * first parsed into a tree; Reader then descends through it, switching on the kind and writing
 * through the description's accessors straight into memory the caller owns. WriteValue makes the
 * same descent the other way and PrintJson turns its tree into text. Mismatches are reported by
 * throwing JsonError. References and asset paths need a JsonLinker to be read; references, shared
 * values and events are refused when writing.
 */
#include "engine/core/json.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/classes.h"
#include "engine/core/strings.h"

namespace tesslo {
namespace {

using detail::Cast;
using Kind = ValueType::Kind;

// Reader calls itself for each level of nesting, so this limit also bounds the stack that reading
// a parsed text takes.
constexpr int kDeepestNesting = 128;

/// The double that prints as the float does, so that 0.7f is written as 0.7.
double Widen(float value) { return ParseNumber<double>(fmt::to_string(value)).value_or(value); }

// `what` completes the sentence: "a text" gives "expected a text". Pass a fixed phrase, not the
// offending value, since the message may end up in a log.
void Expect(bool holds, std::string_view what) {
  if (!holds) throw JsonError(fmt::format("expected {}", what));
}

// Reads in place, so whatever the JSON does not mention stays as the caller preset it. A null
// linker restricts it to plain data.
class Reader {
 public:
  explicit Reader(JsonLinker* linker) : linker_(linker) {}

  void Read(const Json& json, const ValueType& type, void* value) {
    // Null empties an optional but leaves every other kind untouched, without checking its type.
    // The readers below therefore never see null for the value itself.
    if (json.is_null()) {
      if (type.kind == Kind::Optional) type.As<OptionalType>().clear(value);
      return;
    }
    switch (type.kind) {
      case Kind::Bool:
        Expect(json.is_boolean(), "true or false");
        Cast<bool>(value) = json.get<bool>();
        return;
      case Kind::Float: Cast<float>(value) = ReadFloat(json); return;
      case Kind::Double: Cast<double>(value) = ReadDouble(json); return;
      case Kind::Text: Cast<std::string>(value) = ReadText(json); return;
      case Kind::Integer: return ReadInteger(json, type.As<IntegerType>(), value);
      case Kind::Floats: return ReadFloats(json, type.As<FloatsType>(), &Cast<float>(value));
      case Kind::List: return ReadList(json, type.As<ListType>(), value);
      case Kind::Map: return ReadMap(json, type.As<MapType>(), value);
      case Kind::Optional: return ReadOptional(json, type.As<OptionalType>(), value);
      case Kind::Record: return ReadRecord(json, type.As<RecordType>(), value);
      case Kind::Reference: return ReadReference(json, type.As<ReferenceType>(), value);
      case Kind::Shared: return ReadShared(json, type.As<SharedType>(), value);
      case Kind::Event: return ReadBindings(json, Cast<EventBase>(value));
    }
  }

 private:
  static double ReadDouble(const Json& json) {
    Expect(json.is_number(), "a number");
    return json.get<double>();
  }

  static float ReadFloat(const Json& json) {
    const double number = ReadDouble(json);
    // Checked while still a double, because converting one beyond float's range is undefined. 1e39
    // is refused here.
    Expect(std::abs(number) <= std::numeric_limits<float>::max(), "a smaller number");
    return static_cast<float>(number);
  }

  static const std::string& ReadText(const Json& json) {
    Expect(json.is_string(), "a text");
    return json.get_ref<const std::string&>();
  }

  static void ReadInteger(const Json& json, const IntegerType& type, void* value) {
    // Text is accepted only where the type lists names; for any other integer it fails below as no
    // whole number.
    if (json.is_string() && !type.names.empty()) {
      const auto entry = std::ranges::find(type.names, ReadText(json), &EnumEntry::name);
      Expect(entry != type.names.end(), "the name of a member");
      return type.set(value, entry->value);
    }
    Expect(json.is_number_integer(), "a whole number");
    // An unsigned number above the int64_t maximum would wrap when fetched as signed:
    // 18446744073709551615 would become -1 and could pass the range check.
    const bool fits = !json.is_number_unsigned() || std::in_range<int64_t>(json.get<uint64_t>());
    const auto number = json.get<int64_t>();
    Expect(fits && number >= type.min && number <= type.max, "a number in range");
    type.set(value, number);
  }

  static void ReadFloats(const Json& json, const FloatsType& type, float* floats) {
    const size_t count = type.names.size();
    // An array must give every component, in the order of the names. An object may give just some,
    // and the others keep their values.
    Expect(json.is_object() || (json.is_array() && json.size() == count), "a vector");
    for (size_t i = 0; i < count; ++i) {
      if (json.is_array()) {
        floats[i] = ReadFloat(json[i]);
      } else if (const auto member = json.find(type.names[i]); member != json.end()) {
        floats[i] = ReadFloat(*member);
      }
    }
  }

  void ReadList(const Json& json, const ListType& type, void* list) {
    Expect(json.is_array(), "a list");
    // Sized before the loop so that each element has a place to be read into.
    type.reset(list, json.size());
    for (size_t i = 0; i < json.size(); ++i) Read(json[i], type.element(), type.at(list, i));
  }

  void ReadMap(const Json& json, const MapType& type, void* map) {
    Expect(json.is_object(), "an object");
    // Clearing first makes the JSON replace the preset's entries instead of merging with them.
    type.clear(map);
    for (const auto& [key, member] : json.items()) Read(member, type.element(), type.at(map, key));
  }

  void ReadOptional(const Json& json, const OptionalType& type, void* optional) {
    // A value already present is read over, not replaced, so members the JSON leaves out keep
    // their presets.
    void* value = type.get(optional);
    Read(json, type.element(), value ? value : type.emplace(optional));
  }

  void ReadRecord(const Json& json, const RecordType& type, void* record) {
    Expect(json.is_object(), "an object");
    // Goes through the JSON's members rather than the type's fields, so a field that is absent is
    // simply never touched.
    for (const auto& [name, member] : json.get_ref<const Json::object_t&>()) {
      const Field* field = type.FindField(name);
      if (!field) continue;
      // Each enclosing record puts its member's name in front, so a nested failure reads as a
      // path, such as "player: speed: expected a number". Lists and maps add no index or key.
      try {
        Read(member, field->type(), field->locate(record));
      } catch (const JsonError& error) {
        throw JsonError(fmt::format("{}: {}", name, error.what()));
      }
    }
  }

  void ReadReference(const Json& json, const ReferenceType& type, void* value) {
    const RefBase reference = Linker().Reference(json);
    // A reference without a target passes unchecked, as there is no object whose class could be
    // wrong.
    Expect(!reference || type.accepts(*reference.Target()), "a target of another class");
    Cast<RefBase>(value) = reference;
  }

  /// A resource path, or {"class": name, "fields": {...}} for a value made on the spot.
  void ReadShared(const Json& json, const SharedType& type, void* value) {
    std::shared_ptr<Referable> target;
    if (json.is_string()) {
      target = Linker().Asset(ReadText(json), type);
    } else {
      // `contains` is false for anything but an object, so numbers and lists fail here too. The
      // lookups below rely on it, because indexing a const Json by a missing key is undefined.
      Expect(json.contains("class") && json.contains("fields"), "a path, or a class and fields");
      const ClassInfo* info = Classes::Find(ReadText(json["class"]));
      Expect(info && info->create, "a known class");
      target = info->create();
      // Field accessors expect the start of the whole object. The cast to void* finds it even
      // where Referable is not the first base.
      Read(json["fields"], *info->members, dynamic_cast<void*>(target.get()));
      // Runs after all fields are read, and before the value is handed over, so a value that fails
      // its check is not stored.
      target->Check();
    }
    // The old value is replaced only at this point; a throw further up leaves it in place.
    Expect(type.set(value, std::move(target)), "a value of another class");
  }

  /// A list of [target, method, argument].
  void ReadBindings(const Json& json, EventBase& event) {
    Expect(json.is_array(), "a list of calls");
    event.bindings.clear();
    for (const Json& call : json) {
      // All three parts are required, so a call without an argument has to spell out null as its
      // third.
      Expect(call.is_array() && call.size() == 3, "a call");
      event.bindings.push_back(
          {Linker().Reference(call[0]), ReadText(call[1]), ReadArgument(call[2])});
    }
  }

  Argument ReadArgument(const Json& json) {
    if (json.is_null()) return {};
    if (json.is_boolean()) return json.get<bool>();
    // Must come before the general number test, which also holds for integers. 3 arrives as an
    // int64_t and 3.0 as a double.
    if (json.is_number_integer()) return json.get<int64_t>();
    if (json.is_number()) return json.get<double>();
    if (json.is_string()) return ReadText(json);
    // What remains is an object or a list, which the linker interprets. A string was already taken
    // as text above, so it cannot name a target here.
    return Linker().Reference(json);
  }

  // Asked for only when a value needs it, so plain data reads without a linker.
  JsonLinker& Linker() const {
    Expect(linker_ != nullptr, "plain data");
    return *linker_;
  }

  JsonLinker* linker_;
};

// Written as an object keyed by component name, one of the two forms ReadFloats accepts.
Json WriteFloats(const FloatsType& type, const float* floats) {
  Json json = Json::object();
  for (size_t i = 0; i < type.names.size(); ++i) json[type.names[i]] = Widen(floats[i]);
  return json;
}

Json WriteList(const ListType& type, void* list) {
  Json json = Json::array();
  for (size_t i = 0; i < type.size(list); ++i) {
    json.push_back(WriteValue(type.element(), type.at(list, i)));
  }
  return json;
}

Json WriteMap(const MapType& type, void* map) {
  Json json = Json::object();
  for (const std::string& key : type.keys(map)) {
    json[key] = WriteValue(type.element(), type.at(map, key));
  }
  return json;
}

Json WriteRecord(const RecordType& type, void* record) {
  Json json = Json::object();
  for (const Field& field : type.fields) {
    json[field.name] = WriteValue(field.type(), field.locate(record));
  }
  return json;
}

}  // namespace

Json ParseJson(std::string_view text) {
  // The parser calls this as it goes, so throwing stops it before it builds the deeper levels.
  const auto limitDepth = [](int depth, Json::parse_event_t, Json&) {
    if (depth > kDeepestNesting) throw JsonError("the JSON is nested too deeply");
    return true;
  };
  // With the parser's exceptions off, a syntax error yields a discarded value, which becomes a
  // JsonError below. The parser's own message would quote the input.
  Json json = Json::parse(text, limitDepth, /*allow_exceptions=*/false);
  if (json.is_discarded()) throw JsonError("the text is not JSON");
  return json;
}

std::string PrintJson(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json WriteValue(const ValueType& type, const void* constValue) {
  void* value = const_cast<void*>(constValue);  // The accessors serve reading and writing alike.
  switch (type.kind) {
    case Kind::Bool: return Cast<bool>(value);
    case Kind::Integer: return type.As<IntegerType>().get(value);
    case Kind::Float: return Widen(Cast<float>(value));
    case Kind::Double: return Cast<double>(value);
    case Kind::Text: return Cast<std::string>(value);
    case Kind::Floats: return WriteFloats(type.As<FloatsType>(), &Cast<float>(value));
    case Kind::List: return WriteList(type.As<ListType>(), value);
    case Kind::Map: return WriteMap(type.As<MapType>(), value);
    case Kind::Record: return WriteRecord(type.As<RecordType>(), value);
    case Kind::Optional: {
      const void* inner = type.As<OptionalType>().get(value);
      // An empty optional becomes null, which Read turns back into an empty one.
      return inner ? WriteValue(type.As<OptionalType>().element(), inner) : Json();
    }
    case Kind::Reference:
    case Kind::Shared:
    case Kind::Event: break;
  }
  throw JsonError("only plain data can be written as JSON");
}

// A throw leaves the members read so far changed. FromJson is spared this because it reads into
// its own copy of the preset.
void ReadValue(const Json& json, const ValueType& type, void* value, JsonLinker* linker) {
  Reader(linker).Read(json, type, value);
}

std::string WriteJsonText(const ValueType& type, const void* value) {
  return PrintJson(WriteValue(type, value));
}

void ReadJsonText(std::string_view text, const ValueType& type, void* value) {
  const Json json = ParseJson(text);
  // Read would take a bare null as "keep everything" and succeed without reading anything.
  Expect(!json.is_null(), "a value");
  ReadValue(json, type, value);
}

}  // namespace tesslo
