/// Checks scene, template and data files against the registered classes and compiles them. The
/// format is described in docs/scene-files.md. Every mistake is a SourceError.
#pragma once

#include <functional>

#include "engine/assets/bundle_index.h"
#include "tools/pack/scenes/source_node.h"

namespace tesslo {

/// What the compiler needs to know about the rest of the content.
struct SourceCatalogue {
  /// The variables that every file sees.
  SourceNode theme;
  /// The source of the template at a resource path; null when there is none.
  std::function<const SourceNode*(const std::string& path)> findTemplate;
  /// Whether an asset of exactly this path and type will be built.
  std::function<bool(const AssetId& id)> hasAsset;
  std::function<bool(const std::string& key)> hasTextKey;
};

struct CompiledFile {
  std::string type;
  std::string bytes;
  std::vector<AssetId> needs;
};

CompiledFile CompileScene(const SourceNode& source, const SourceCatalogue& catalogue);
/// `name` names the root unless the file does.
CompiledFile CompileTemplate(const SourceNode& source, const std::string& name,
                             const SourceCatalogue& catalogue);
CompiledFile CompileDataAsset(const SourceNode& source, const SourceCatalogue& catalogue);

}  // namespace tesslo
