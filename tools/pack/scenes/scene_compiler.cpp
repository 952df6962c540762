/*
 * Compiles scenes, templates and data assets into encoded documents, along with the assets they
 * need. Scenes and templates are first expanded into an object tree, then laid out as an
 * ObjectTable, and CompileTree writes one entry per row. A data asset has no objects and goes
 * straight to the ValueCompiler as a single instance. One ValueCompiler serves a whole file and
 * gathers its needs, so these are read after all values have been compiled.
 */
#include "tools/pack/scenes/scene_compiler.h"

#include <nlohmann/json.hpp>

#include "engine/assets/document.h"
#include "engine/scene/component.h"
#include "tools/pack/scenes/value_compiler.h"
#include "tools/pack/scenes/variables.h"

namespace tesslo {
namespace {

/// Only what differs from a fresh object, which keeps the files small and quick to load.
Json CompileSetup(const ObjectSetup& setup) {
  const ObjectSetup fresh;
  const Json defaults = WriteValue(TypeOf<ObjectSetup>(), &fresh);
  Json json = WriteValue(TypeOf<ObjectSetup>(), &setup);
  // Loops over the defaults because erasing from `json` while iterating over it would invalidate
  // the iterator.
  for (const auto& [key, value] : defaults.items()) {
    if (json[key] == value) json.erase(key);
  }
  return json;
}

// Takes a copy, since `enabled` has to be removed before CompileFields, which would reject it as
// an unknown field. Without the key a component is enabled.
Json CompileComponent(SourceNode source, size_t holder, ValueCompiler& values) {
  const ClassInfo& info = ObjectTable::ClassOf(source);
  // The class is judged by a throwaway instance, as ClassOf accepts whatever can be created,
  // component or not.
  if (!detail::IsA<Component>(*info.create())) source.Fail(source.key + " is no component");
  const std::optional<SourceNode> enabled = source.Take("enabled");
  return {{"class", info.name},
          {"enabled", !enabled || enabled->Boolean()},
          {"fields", values.CompileFields(source, *info.members, holder)}};
}

CompiledFile CompileTree(const ObjectSource& root, std::string_view type,
                         const SourceCatalogue& catalogue) {
  const ObjectTable table(root);
  ValueCompiler values(catalogue, table);
  Json objects = Json::array();
  for (const ObjectTable::Row& row : table.Rows()) {
    Json components = Json::array();
    for (const SourceNode& component : row.source->components.children) {
      // The current object is pushed only after its components, so objects.size() is its own row
      // index. References are resolved from there.
      components.push_back(CompileComponent(component, objects.size(), values));
    }
    objects.push_back({{"parent", row.parent},
                       {"setup", CompileSetup(row.source->Setup())},
                       {"components", std::move(components)}});
  }
  return {std::string(type), EncodeDocument(objects), values.Needs()};
}

}  // namespace

// The expanded tree is a temporary that lives until CompileTree returns, which covers the table's
// pointers into it.
CompiledFile CompileScene(const SourceNode& source, const SourceCatalogue& catalogue) {
  return CompileTree(ExpandScene(source, catalogue), Template::kSceneType, catalogue);
}

CompiledFile CompileTemplate(const SourceNode& source, const std::string& name,
                             const SourceCatalogue& catalogue) {
  return CompileTree(ExpandTemplate(source, name, catalogue), Template::kAssetType, catalogue);
}

CompiledFile CompileDataAsset(const SourceNode& source, const SourceCatalogue& catalogue) {
  if (source.Members().size() != 1) source.Fail("expected one class name with its fields");
  // The member is substituted together with its key, which names the class.
  const SourceNode fields = Variables(catalogue.theme).Substitute(source.children.front());
  const ClassInfo* info = Classes::Find(fields.key);
  if (!info || !info->create || !detail::IsA<Asset>(*info->create())) {
    fields.Fail("unknown asset class " + fields.key);
  }
  // With an empty table, a reference to an object inside a data asset fails with a message instead
  // of indexing missing rows.
  const ObjectTable noObjects;
  ValueCompiler values(catalogue, noObjects);
  const std::string bytes = EncodeDocument(values.CompileInstance(fields, *info));
  return {fields.key, bytes, values.Needs()};
}

}  // namespace tesslo
