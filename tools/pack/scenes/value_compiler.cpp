/*
 * Turns source values into JSON as the registered field types demand, and collects the assets they
 * name. Compile dispatches on the kind of type and calls itself through records, lists, maps and
 * shared instances. References and event calls are resolved through the ObjectTable, starting at
 * holder_, which CompileFields sets for each component. Asset paths are checked against the
 * catalogue and added to needs_ along the way.
 */
#include "tools/pack/scenes/value_compiler.h"

#include <nlohmann/json.hpp>

#include "engine/assets/document.h"
#include "engine/core/strings.h"
#include "engine/render/render_texture.h"

namespace tesslo {
namespace {

using Kind = ValueType::Kind;

// A type with names accepts only those names, not their numbers; the JSON holds the number either
// way.
Json CompileInteger(const SourceNode& node, const IntegerType& type) {
  if (type.names.empty()) {
    if (node.Integer() < type.min || node.Integer() > type.max)
      node.Fail("the number is too large");
    return node.Integer();
  }
  const auto entry = std::ranges::find(type.names, node.Text(), &EnumEntry::name);
  if (entry != type.names.end()) return entry->value;
  std::vector<std::string> names;
  for (const EnumEntry& known : type.names) names.emplace_back(known.name);
  node.Fail(node.text + " is none of " + Join(names, ", "));
}

// Accepts a text that Color::Parse knows, four channels, or a colour followed by its alpha. In the
// last form the first part is read by the same function, so it may be a list itself.
Color ReadColor(const SourceNode& node) {
  if (node.IsScalar()) {
    const std::optional<Color> color = Color::Parse(node.text);
    if (!color) node.Fail("expected a colour, not " + node.text);
    return *color;
  }
  const std::vector<SourceNode>& parts = node.List();
  const auto channel = [&](size_t i) { return static_cast<float>(parts[i].Number()); };
  if (parts.size() == 2) return ReadColor(parts[0]).WithAlpha(channel(1));
  if (parts.size() != 4) node.Fail("expected a colour");
  return {channel(0), channel(1), channel(2), channel(3)};
}

Json CompileFloats(const SourceNode& node, const FloatsType& type) {
  if (type.isColor) {
    const Color color = ReadColor(node);
    return Json::array({color.r, color.g, color.b, color.a});
  }
  const size_t count = type.names.size();
  // Vectors of three may leave out z: {4, 5} becomes [4, 5, 0]. Other lists need exactly `count`
  // numbers.
  if (count == 3 && node.IsList()) {
    const Vec3 vector = ReadVec3(node, 0);
    return Json::array({vector.x, vector.y, vector.z});
  }
  if (!node.IsScalar() && node.List().size() != count) {
    node.Fail("expected " + std::to_string(count) + " numbers");
  }
  Json json = Json::array();
  for (size_t i = 0; i < count; ++i) {
    // A single number is repeated for each part, so 2 in a type of four gives [2, 2, 2, 2].
    json.push_back(static_cast<float>((node.IsScalar() ? node : node.children[i]).Number()));
  }
  return json;
}

// Component 1 of object 3 becomes [3, 1] and the object itself [3]. The numbers are the row and
// the place among its components, so both must be written out in table order.
Json Encode(const ObjectTable::Target& target) {
  return target.component ? Json::array({target.object, *target.component})
                          : Json::array({target.object});
}

/// A single value where a list is expected is a list of one.
std::span<const SourceNode> Items(const SourceNode& node) {
  // A map also counts as one item, so a list of records can be given as a lone record. The span
  // points into `node` and must not outlive it.
  return node.IsList() ? std::span(node.children) : std::span(&node, 1);
}

}  // namespace

Json ValueCompiler::CompileFields(const SourceNode& fields, const RecordType& type, size_t holder) {
  // Kept in a member because references may sit deep inside records and lists, where Compile is
  // not told the holder.
  holder_ = holder;
  return CompileRecord(fields, type);
}

// After compiling, the JSON is read into a trial instance and Check() is run, so that bad
// combinations of values fail now and not on loading. CompileRecord stays outside the try block,
// so its errors keep the line of the exact field, while those of the trial point to the whole
// instance.
Json ValueCompiler::CompileInstance(const SourceNode& fields, const ClassInfo& info) {
  Json json = CompileRecord(fields, *info.members);
  const std::vector<std::shared_ptr<Asset>> noAssets;
  NeedsLinker linker(noAssets);
  const std::unique_ptr<Referable> trial = info.create();
  try {
    // The cast to void* gives the start of the complete object, which may differ from the address
    // of its Referable base.
    ReadValue(json, *info.members, dynamic_cast<void*>(trial.get()), &linker);
    trial->Check();
  } catch (const std::exception& error) {
    fields.Fail(error.what());
  }
  return json;
}

Json ValueCompiler::Compile(const SourceNode& node, const ValueType& type) {
  // Null is valid for every kind and is decided before the switch, so the cases below never see
  // it.
  if (node.IsNull()) return nullptr;
  Json json;
  switch (type.kind) {
    case Kind::Bool: return node.Boolean();
    case Kind::Integer: return CompileInteger(node, type.As<IntegerType>());
    case Kind::Float: return static_cast<float>(node.Number());
    case Kind::Double: return node.Number();
    case Kind::Text: return node.Text();
    case Kind::Floats: return CompileFloats(node, type.As<FloatsType>());
    case Kind::List: return CompileList(node, type.As<ListType>());
    case Kind::Optional: return Compile(node, type.As<OptionalType>().element());
    case Kind::Record: return CompileRecord(node, type.As<RecordType>());
    case Kind::Shared: return CompileShared(node, type.As<SharedType>());
    case Kind::Reference:
      json = CompileReferences(node, type.As<ReferenceType>());
      // Resolve fails when it finds nothing, so another count than one means that a "*" matched
      // several objects.
      if (json.size() != 1) node.Fail(node.text + " names several objects");
      return json[0];
    case Kind::Map:
      json = Json::object();
      for (const SourceNode& member : node.Members()) {
        json[member.key] = Compile(member, type.As<MapType>().element());
      }
      break;
    case Kind::Event:
      json = Json::array();
      for (const SourceNode& call : Items(node)) {
        json.push_back(CompileCall(call, type.As<EventType>()));
      }
      break;
  }
  return json;
}

// Fields that are not written are left out of the JSON rather than filled with defaults.
Json ValueCompiler::CompileRecord(const SourceNode& node, const RecordType& type) {
  Json json = Json::object();
  for (const SourceNode& member : node.Members()) {
    const Field* field = type.FindField(member.key);
    if (!field) member.Fail("unknown field " + member.key);
    // Only scalars carry text, so a list or map under such a name skips this check and is left to
    // Compile.
    const bool isTextKey = member.key.ends_with("TextKey") && !member.text.empty();
    if (isTextKey && !catalogue_.hasTextKey(member.text)) {
      member.Fail("unknown text key " + member.text);
    }
    json[member.key] = Compile(member, field->type());
  }
  return json;
}

Json ValueCompiler::CompileList(const SourceNode& node, const ListType& type) {
  const ValueType& element = type.element();
  Json json = Json::array();
  for (const SourceNode& item : Items(node)) {
    if (element.kind == Kind::Reference && !item.IsNull()) {
      for (Json& one : CompileReferences(item, element.As<ReferenceType>())) json.push_back(one);
    } else {
      json.push_back(Compile(item, element));
    }
  }
  return json;
}

// Gives one entry per object that the reference names. Whether a target suits is tried on a
// throwaway instance of its class. Resolve lists components in order and the object last, so the
// first suitable component wins, and the object itself is chosen only if no component suits.
Json ValueCompiler::CompileReferences(const SourceNode& node, const ReferenceType& type) const {
  const auto suits = [&](const ObjectTable::Target& target) {
    return type.accepts(target.component ? *target.info->create() : *TreeBuilder::MakeObject({}));
  };
  Json json = Json::array();
  for (const auto& targets : objects_.Resolve(node.Text(), holder_, node)) {
    const auto target = std::ranges::find_if(targets, suits);
    if (target == targets.end()) node.Fail(node.text + " has no component that suits this field");
    json.push_back(Encode(*target));
  }
  return json;
}

// A scalar is the path of an asset, and a map describes an instance written in place. `node` is a
// copy because `class` must be removed before the remaining keys are compiled as fields.
Json ValueCompiler::CompileShared(SourceNode node, const SharedType& type) {
  if (node.IsScalar()) {
    AssetId id{node.text, std::string(type.assetType)};
    const AssetId drawn{node.text, std::string(RenderTexture::kAssetType)};
    // Where a texture is expected, a render texture of the same path takes precedence. The JSON
    // holds just the path, so the chosen type is recorded only in needs_.
    if (id.type == Texture::kAssetType && catalogue_.hasAsset(drawn)) id = drawn;
    if (id.type.empty() || !catalogue_.hasAsset(id)) {
      node.Fail("unknown asset " + id.path + (id.type.empty() ? "" : " of type " + id.type));
    }
    needs_.insert(id);
    return id.path;
  }
  const std::optional<SourceNode> name = node.Take("class");
  // Without `class` the field's own type is used, which works only if it can be created.
  const ClassInfo* info = name ? Classes::Find(name->Text()) : Classes::Find(*type.element);
  if (!info || !info->create || !type.accepts(*info->create())) {
    node.Fail(name ? "the class " + name->text + " does not suit here" : "class is missing");
  }
  return {{"class", info->name}, {"fields", CompileInstance(node, *info)}};
}

// Accepts "Object.Method", or a map with `call` and an optional `with`. The result is [target,
// method, argument], with null as the argument when none is written.
Json ValueCompiler::CompileCall(const SourceNode& node, const EventType& event) {
  if (node.IsMap()) node.AllowOnly({"call", "with"});
  const std::string& call = (node.IsMap() ? node.Require("call") : node).Text();
  const SourceNode* argument = node.IsMap() ? node.Find("with") : nullptr;
  // The last dot counts, because the path may contain dots: "../Door.Open" is the method Open of
  // "../Door".
  const size_t dot = call.rfind('.');
  if (dot == std::string::npos) node.Fail("expected Object.Method, not " + call);
  const std::string name = call.substr(dot + 1);

  const auto objects = objects_.Resolve(call.substr(0, dot), holder_, node);
  if (objects.size() != 1) node.Fail(call + " names several objects");
  const ObjectTable::Target* found = nullptr;
  const Method* method = nullptr;
  // Looks through all targets instead of stopping at the first, so that a second match is noticed.
  // A key as in "Door:Lock.Open" has already narrowed the list to that component.
  for (const ObjectTable::Target& target : objects.front()) {
    const Method* candidate = target.info->members->FindMethod(name);
    if (!candidate) continue;
    // An audio source and a video player on one object both play: the file must say which.
    if (found)
      node.Fail(fmt::format("{} is a method of several components; name one, as Object:Class.{}",
                            call, name));
    found = &target;
    method = candidate;
  }
  if (!found) node.Fail("unknown method " + call);
  if (argument && !method->parameter) node.Fail(call + " takes no argument");
  // An argument may be left out when the event brings a value of its own.
  if (!argument && method->parameter && !event.hasValue) node.Fail(call + " needs an argument");
  return Json::array(
      {Encode(*found), name, argument ? Compile(*argument, method->parameter()) : Json()});
}

}  // namespace tesslo
