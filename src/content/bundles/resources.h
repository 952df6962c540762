/// The one door through which scenes load assets by resource path. A path whose first segment names
/// a loaded bundle is served from that bundle alone, any other from the built-in resources.
///
/// A missing asset is none and is not reported. An empty type stands for any.
#pragma once

#include "engine/assets/bundle.h"

namespace tesslo {

/// A load under way. A task waits for it with `co_await operation.request`.
struct ResourceOperation {
  bool IsDone() const { return request.IsDone(); }
  float Progress() const { return IsDone() ? 1 : 0; }
  /// None until it is done.
  std::shared_ptr<Asset> Result() const { return IsDone() ? request.Result() : nullptr; }

  AssetRequest request;
  bool isBundleLoad = false;
};

namespace Resources {

/// The first segment, lower-cased.
std::string GetBundleName(std::string_view path);
/// The last segment, lower-cased; empty for a path of one segment.
std::string GetAssetName(std::string_view path);

/// A bundle is asked for the asset name, so segments in between do not count there.
std::shared_ptr<Asset> Load(std::string_view path, std::string_view type = {});
/// A whole bundle, whatever follows its name; or the built-in resources at and below the path.
std::vector<std::shared_ptr<Asset>> LoadAll(std::string_view path, std::string_view type = {});
/// A bundle is asked for the whole path.
ResourceOperation LoadAsync(std::string_view path, std::string_view type = {});
/// The asset of a bundle's load while bundles are in use, and of a built-in load while they are
/// not; otherwise none. ResourceOperation::Result gives the asset in every case.
std::shared_ptr<Asset> GetObject(const std::optional<ResourceOperation>& async);

template <class T>
std::shared_ptr<T> Load(std::string_view path) {
  return std::static_pointer_cast<T>(Load(path, T::kAssetType));
}

template <class T>
std::vector<std::shared_ptr<T>> LoadAll(std::string_view path) {
  std::vector<std::shared_ptr<T>> assets;
  for (const std::shared_ptr<Asset>& asset : LoadAll(path, T::kAssetType)) {
    assets.push_back(std::static_pointer_cast<T>(asset));
  }
  return assets;
}

template <class T>
ResourceOperation LoadAsync(std::string_view path) {
  return LoadAsync(path, T::kAssetType);
}

}  // namespace Resources
}  // namespace tesslo
