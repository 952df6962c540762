/// The table of contents of a bundle, kept as JSON in the zip's entry "index.json".
#pragma once

#include <vector>

#include "engine/core/describe.h"

namespace tesslo {

struct AssetId {
  std::string path;
  std::string type;

  auto operator<=>(const AssetId&) const = default;
  TESSLO_DESCRIBE(AssetId, (), path, type)
};

struct BundleEntry {
  /// The resource path, such as "Wuzz/wuzz_in".
  std::string path;
  std::string type;
  /// The full path of the file that it was made from, with its extension.
  std::string source;
  /// The zip entry with the asset's bytes.
  std::string file;
  std::vector<AssetId> needs;

  std::string_view Name() const { return std::string_view(path).substr(path.rfind('/') + 1); }
  TESSLO_DESCRIBE(BundleEntry, (), path, type, source, file, needs)
};

struct BundleIndex {
  static constexpr const char* kFile = "index.json";
  static constexpr int kVersion = 1;

  int version = kVersion;
  std::vector<BundleEntry> assets;
  TESSLO_DESCRIBE(BundleIndex, (), version, assets)
};

}  // namespace tesslo
