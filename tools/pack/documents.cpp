/*
 * Adds an asset for each scene, template and data file and then fills in its bytes and needs. The
 * compiler gets at the other assets through the catalogue, whose functions look into the same
 * collection, so it can tell a wrong name from one whose file is merely not compiled yet.
 */
#include "tools/pack/documents.h"

#include "engine/core/strings.h"
#include "engine/scene/template.h"
#include "tools/pack/scenes/scene_compiler.h"

namespace tesslo {
namespace {

std::string TypeOfFile(const SourceFile& source) {
  if (source.kind == SourceKind::Scene) return std::string(Template::kSceneType);
  if (source.kind == SourceKind::Template) return std::string(Template::kAssetType);
  // The first key of a data file names its type; an empty file has an empty one.
  return source.yaml.Members().empty() ? "" : source.yaml.Members().front().key;
}

CompiledFile Compile(const SourceFile& source, const SourceCatalogue& catalogue) {
  switch (source.kind) {
    case SourceKind::Scene: return CompileScene(source.yaml, catalogue);
    case SourceKind::Template: return CompileTemplate(source.yaml, source.stem, catalogue);
    default: return CompileDataAsset(source.yaml, catalogue);
  }
}

}  // namespace

void BuildDocuments(std::span<const SourceFile> sources, const SourceNode& theme,
                    const std::set<std::string>& textKeys, BuiltAssets& assets) {
  // Files name each other, so all are announced before the first is compiled.
  std::vector<BuiltAsset*> documents;
  for (const SourceFile* source :
       SourcesOfKind(sources, {SourceKind::Scene, SourceKind::Template, SourceKind::DataAsset})) {
    // The addresses are used after later additions, so Add has to leave earlier assets in place.
    documents.push_back(&assets.Add({{source}, {source->Path(), TypeOfFile(*source)}}));
  }
  const SourceCatalogue catalogue{
      .theme = theme,
      .findTemplate = [&](const std::string& path) -> const SourceNode* {
        const BuiltAsset* found = assets.Find({path, std::string(Template::kAssetType)});
        // Gives the parsed source, not the compiled bytes, so a template need not be compiled
        // before its users.
        return found ? &found->origin.source->yaml : nullptr;
      },
      .hasAsset =
          [&](const AssetId& id) {
            const BuiltAsset* found = assets.Find(id);
            // The id is compared once more, so a match by Find that is not exact does not count.
            return found && found->id == id;
          },
      .hasTextKey =
          [&](const std::string& key) {
            return textKeys.contains(key) || textKeys.contains(ToUpperAscii(key));
          }};
  // One at a time: the compiler makes components, and those belong to one thread.
  for (BuiltAsset* document : documents) {
    CompiledFile compiled = Compile(*document->origin.source, catalogue);
    document->bytes = std::move(compiled.bytes);
    document->needs = std::move(compiled.needs);
  }
}

}  // namespace tesslo
