/*
 * Routes a resource path by its first segment: BundleOf asks AssetbundleManager for the bundle of
 * that name, and a null answer sends the call to Assets::BuiltIn(). Load, LoadAll and LoadAsync
 * share this choice, and LoadAsync records it in the operation for GetObject to check later.
 */
#include "content/bundles/resources.h"

#include "content/bundles/assetbundle_manager.h"
#include "engine/assets/assets.h"
#include "engine/core/strings.h"

namespace tesslo::Resources {
namespace {

std::shared_ptr<Bundle> BundleOf(std::string_view path) {
  return AssetbundleManager::GetAssetBundle(GetBundleName(path));
}

}  // namespace

std::string GetBundleName(std::string_view path) {
  // Without a slash, find gives npos and substr takes the whole path: "Quiz/Art/Cat" and "Quiz"
  // both give "quiz".
  return ToLowerAscii(path.substr(0, path.find('/')));
}

std::string GetAssetName(std::string_view path) {
  const size_t slash = path.rfind('/');
  // "Quiz/Art/Cat" gives "cat"; a path that ends in a slash gives an empty name.
  return slash == std::string_view::npos ? "" : ToLowerAscii(path.substr(slash + 1));
}

std::shared_ptr<Asset> Load(std::string_view path, std::string_view type) {
  const std::shared_ptr<Bundle> bundle = BundleOf(path);
  if (!bundle) return Assets::BuiltIn().Load(Assets::BuiltIn().FindPath(path, type));
  const std::string name = GetAssetName(path);
  // Once a bundle is found there is no falling back to the built-in resources, so a path without
  // an asset name ends here.
  if (name.empty()) return nullptr;
  // Among namesakes in several folders, the one that the whole path names is the one meant.
  const BundleEntry* exact = bundle->FindPath(path, type);
  return bundle->Load(exact ? exact : bundle->Find(name, type));
}

std::vector<std::shared_ptr<Asset>> LoadAll(std::string_view path, std::string_view type) {
  if (const std::shared_ptr<Bundle> bundle = BundleOf(path)) return bundle->LoadAll(type);
  // "Art/Cats/" is looked up as "Art/Cats"; just one trailing slash is dropped.
  if (path.ends_with('/')) path.remove_suffix(1);
  return Assets::BuiltIn().LoadAll(type, path);
}

ResourceOperation LoadAsync(std::string_view path, std::string_view type) {
  if (const std::shared_ptr<Bundle> bundle = BundleOf(path)) {
    return {bundle->LoadAsync(bundle->Find(path, type)), true};
  }
  return {Assets::BuiltIn().LoadAsync(Assets::BuiltIn().FindPath(path, type)), false};
}

std::shared_ptr<Asset> GetObject(const std::optional<ResourceOperation>& async) {
  if (!async || async->isBundleLoad != AssetbundleManager::useAssetbundle) return nullptr;
  return async->Result();
}

}  // namespace tesslo::Resources
