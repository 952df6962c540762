/*
 * Owns the assets in a deque and indexes them by lower-cased path and type, which lets Add refuse
 * a second asset under the same key.
 */
#include "tools/pack/common/built_asset.h"

#include <fmt/format.h>

#include "engine/core/strings.h"

namespace tesslo {

BuiltAsset& BuiltAssets::Add(BuiltAsset asset) {
  if (const BuiltAsset* other = Find(asset.id)) {
    asset.origin.Fail(fmt::format("the {} {} is also made at {}:{}", asset.id.type, asset.id.path,
                                  other->origin.source->file, other->origin.line));
  }
  BuiltAsset& added = assets_.emplace_back(std::move(asset));
  // The index may hold pointers because a deque leaves its elements in place when it grows at the
  // end.
  byId_[{ToLowerAscii(added.id.path), added.id.type}] = &added;
  return added;
}

const BuiltAsset* BuiltAssets::Find(const AssetId& id) const {
  const auto found = byId_.find({ToLowerAscii(id.path), id.type});
  return found == byId_.end() ? nullptr : found->second;
}

std::vector<const BuiltAsset*> BuiltAssets::InOrder() const {
  // One line may ask for several assets, and a multimap keeps those in the order they were added.
  std::multimap<std::pair<size_t, int>, const BuiltAsset*> byPlace;
  for (const BuiltAsset& asset : assets_) {
    byPlace.emplace(std::pair(asset.origin.source->order, asset.origin.line), &asset);
  }
  std::vector<const BuiltAsset*> ordered;
  for (const auto& [place, asset] : byPlace) ordered.push_back(asset);
  return ordered;
}

}  // namespace tesslo
