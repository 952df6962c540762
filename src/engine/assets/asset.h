/// Anything that a bundle holds. Assets are shared through std::shared_ptr and stay usable after
/// their bundle has been unloaded.
///
/// An asset class names its type in `kAssetType`. Either a decoder is registered for that type
/// (pictures, sounds), or the class is described and registered under the same name, and then its
/// files are `*.asset.yaml`.
#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace tesslo {

class Asset : public Referable {
 public:
  /// Asking for this type finds an asset of any type.
  static constexpr std::string_view kAssetType = "";

  /// The last segment of the resource path.
  std::string name;
  /// Empty for an asset made at run time.
  std::string resourcePath;
  /// The assets that this one names, loaded before it and kept with it.
  std::vector<std::shared_ptr<Asset>> needs;
  /// The scene whose assets keep it, by the count of scene changes. The Assets' own.
  int64_t keptForScene = -1;
};

/// A file's bytes, as they are.
class TextAsset : public Asset {
 public:
  static constexpr std::string_view kAssetType = "Text";

  std::string bytes;
};

}  // namespace tesslo
