/// A zip of assets with an ordered, typed index.
///
/// An asset is looked up by its short name, resource path or full source path, ignoring case; the
/// type tells namesakes apart, and an empty type matches any. A missing asset is none. A damaged
/// one is none too, and logged with its path.
#pragma once

#include <unordered_map>

#include "engine/assets/asset.h"
#include "engine/assets/bundle_index.h"
#include "engine/core/task.h"

namespace tesslo {

class Archive;
class Bundle;

using AssetRequest = Completion<std::shared_ptr<Asset>>;
using BundleRequest = Completion<std::shared_ptr<Bundle>>;

class Bundle : public Referable, public std::enable_shared_from_this<Bundle> {
 public:
  /// None, with a logged error, unless the bundle is sound.
  static std::shared_ptr<Bundle> Open(const std::string& file);
  static std::shared_ptr<Bundle> OpenBytes(const std::string& name, std::string bytes);
  /// These also read every entry once, so they find damage anywhere in the bundle.
  static BundleRequest OpenAsync(const std::string& file);
  static BundleRequest OpenBytesAsync(const std::string& name, std::string bytes);

  /// Closes the file. Assets in use stay usable; nothing more can be loaded.
  void Unload();
  bool IsLoaded() const { return archive_ != nullptr; }

  const std::vector<BundleEntry>& Entries() const { return entries_; }
  const BundleEntry* Find(std::string_view name, std::string_view type = {}) const;
  /// As Find, by resource path only.
  const BundleEntry* FindPath(std::string_view path, std::string_view type = {}) const;

  /// The newest open bundle, still loaded, that has an asset of that name and type.
  static std::shared_ptr<Bundle> FindOpen(std::string_view name, std::string_view type);

  std::shared_ptr<Asset> Load(const BundleEntry* entry);
  /// Decodes the asset and what it needs off the frame. Done at once when all that is in memory.
  AssetRequest LoadAsync(const BundleEntry* entry);
  /// In index order; with `folder`, only those at or below that resource path.
  std::vector<std::shared_ptr<Asset>> LoadAll(std::string_view type, std::string_view folder = {});

  template <class T>
  std::shared_ptr<T> Load(std::string_view name) {
    return std::static_pointer_cast<T>(Load(Find(name, T::kAssetType)));
  }

 private:
  struct Slot {
    std::weak_ptr<Asset> asset;
    bool isLoading = false;
  };
  struct Located {
    std::shared_ptr<Bundle> bundle;
    const BundleEntry* entry = nullptr;
    bool operator==(const Located&) const = default;
  };
  using Opener = std::function<std::shared_ptr<Archive>()>;

  static std::shared_ptr<Bundle> OpenWith(const std::string& name, const Opener& open);
  static BundleRequest OpenLater(const std::string& name, Opener open);
  static std::shared_ptr<Bundle> Publish(std::shared_ptr<Bundle> bundle);
  void ReadIndex(std::shared_ptr<Archive> archive);

  Slot& SlotOf(const BundleEntry& entry) { return slots_[&entry - entries_.data()]; }
  /// A need is sought here, then among the built-in resources, then in the other open bundles.
  Located Locate(const AssetId& need);
  std::vector<std::shared_ptr<Asset>> LoadNeeds(const BundleEntry& entry);
  void ListMissing(const BundleEntry& entry, std::vector<Located>& missing);
  std::shared_ptr<Asset> Keep(const BundleEntry& entry, std::shared_ptr<Asset> asset);

  std::shared_ptr<Archive> archive_;
  std::vector<BundleEntry> entries_;
  std::vector<Slot> slots_;
  std::unordered_map<std::string, std::vector<size_t>> byPath_;
  std::unordered_map<std::string, std::vector<size_t>> byOtherName_;
};

}  // namespace tesslo
