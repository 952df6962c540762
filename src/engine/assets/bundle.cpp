/*
 * Opens zips by their index and turns the entries into shared assets. Every way of opening runs an
 * opener, then ReadIndex, then Publish, which enters the bundle in the list that FindOpen and
 * Locate search. Load brings in an entry's needs first, then decodes it and notes it in the
 * entry's slot, so that asking again gives the same object while it lives. LoadAsync moves the
 * decoding to workers, but fills slots and links only in the actions that they hand back. The
 * slots and the list have no lock, so worker code must stay away from them.
 */
#include "engine/assets/bundle.h"

#include "engine/assets/archive.h"
#include "engine/assets/assets.h"
#include "engine/assets/document.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/workers.h"

namespace tesslo {
namespace {

// Oldest first, so searches for the newest run backwards. The pointers are weak: being listed here
// keeps no bundle alive.
std::vector<std::weak_ptr<Bundle>> openBundles;

void LogBadBundle(const std::string& name, std::string_view reason) {
  Log::Error("The bundle {} cannot be opened: {}", name, reason);
}

// Among namesakes the first in index order wins. The result points into `entries`, so it is good
// only as long as that vector is neither changed nor destroyed.
const BundleEntry* FirstOfType(const std::unordered_map<std::string, std::vector<size_t>>& names,
                               const std::vector<BundleEntry>& entries, std::string_view name,
                               std::string_view type) {
  const auto namesakes = names.find(ToLowerAscii(name));
  if (namesakes == names.end()) return nullptr;
  for (const size_t index : namesakes->second) {
    if (type.empty() || entries[index].type == type) return &entries[index];
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<Bundle> Bundle::Open(const std::string& file) {
  return OpenWith(file, [&] { return Archive::FromFile(file); });
}

std::shared_ptr<Bundle> Bundle::OpenBytes(const std::string& name, std::string bytes) {
  return OpenWith(name, [&] { return Archive::FromBytes(std::move(bytes)); });
}

BundleRequest Bundle::OpenAsync(const std::string& file) {
  // The name is captured by value, because the opener runs on a worker when the caller's string
  // may be gone. Open may capture by reference, as it runs its opener before it returns.
  return OpenLater(file, [file] { return Archive::FromFile(file); });
}

BundleRequest Bundle::OpenBytesAsync(const std::string& name, std::string bytes) {
  // The bytes are moved out on the call, so this opener works only once.
  return OpenLater(
      name, [bytes = std::move(bytes)]() mutable { return Archive::FromBytes(std::move(bytes)); });
}

std::shared_ptr<Bundle> Bundle::OpenWith(const std::string& name, const Opener& open) {
  auto bundle = std::make_shared<Bundle>();
  try {
    bundle->ReadIndex(open());
  } catch (const std::exception& error) {
    LogBadBundle(name, error.what());
    return nullptr;
  }
  return Publish(bundle);
}

BundleRequest Bundle::OpenLater(const std::string& name, Opener open) {
  BundleRequest request;
  Workers::Run([request, name, open = std::move(open)]() -> Action {
    auto bundle = std::make_shared<Bundle>();
    try {
      bundle->ReadIndex(open());
      // What is read is dropped. The point is that a damaged entry throws here, before the bundle
      // is published.
      for (const BundleEntry& entry : bundle->entries_) bundle->archive_->Read(entry.file);
    } catch (const std::exception& error) {
      // The reason is copied, since the exception is gone by the time this action runs.
      return [request, name, reason = std::string(error.what())] {
        LogBadBundle(name, reason);
        request(nullptr);
      };
    }
    return [request, bundle] { request(Publish(bundle)); };
  });
  return request;
}

std::shared_ptr<Bundle> Bundle::Publish(std::shared_ptr<Bundle> bundle) {
  std::erase_if(openBundles, [](const auto& other) { return other.expired(); });
  openBundles.push_back(bundle);
  return bundle;
}

void Bundle::ReadIndex(std::shared_ptr<Archive> archive) {
  auto index = FromJson<BundleIndex>(archive->Read(BundleIndex::kFile));
  if (index.version != BundleIndex::kVersion) throw std::runtime_error("its version is unknown");
  entries_ = std::move(index.assets);
  // Slots run parallel to the entries, and SlotOf finds one by the entry's offset in the vector.
  // From here on neither vector may be resized or reordered, and SlotOf must get an entry of this
  // bundle, not a copy.
  slots_.resize(entries_.size());
  for (size_t i = 0; i < entries_.size(); ++i) {
    const BundleEntry& entry = entries_[i];
    if (!archive->Has(entry.file)) throw std::runtime_error("it lacks " + entry.path);
    // An entry with the path "Wuzz/wuzz_in" is filed here under "wuzz/wuzz_in", and below under
    // "wuzz_in" and its source path.
    byPath_[ToLowerAscii(entry.path)].push_back(i);
    byOtherName_[ToLowerAscii(entry.Name())].push_back(i);
    byOtherName_[ToLowerAscii(entry.source)].push_back(i);
  }
  // Set last, so a bundle counts as loaded only once its whole index has passed. When something
  // above throws, the openers drop the half-filled bundle.
  archive_ = std::move(archive);
}

// The entries and slots stay, so pointers to entries remain valid, and Load answers them with
// none. A worker that is still decoding has its own share of the archive.
void Bundle::Unload() {
  archive_.reset();
  byPath_.clear();
  byOtherName_.clear();
  CutRefs();
}

const BundleEntry* Bundle::FindPath(std::string_view path, std::string_view type) const {
  return FirstOfType(byPath_, entries_, path, type);
}

const BundleEntry* Bundle::Find(std::string_view name, std::string_view type) const {
  // A match by path beats any match by short name or source, even one that is earlier in the
  // index.
  const BundleEntry* entry = FindPath(name, type);
  return entry ? entry : FirstOfType(byOtherName_, entries_, name, type);
}

std::shared_ptr<Bundle> Bundle::FindOpen(std::string_view name, std::string_view type) {
  for (auto place = openBundles.rbegin(); place != openBundles.rend(); ++place) {
    std::shared_ptr<Bundle> bundle = place->lock();
    if (bundle && bundle->IsLoaded() && bundle->Find(name, type)) return bundle;
  }
  return nullptr;
}

// An unloaded bundle may still be listed, but its path table is empty, so nothing is found in it.
// The result holds the bundle as well, which keeps the entry pointer valid.
Bundle::Located Bundle::Locate(const AssetId& need) {
  std::vector<std::weak_ptr<Bundle>> places{weak_from_this(), Assets::BuiltIn().weak_from_this()};
  places.insert(places.end(), openBundles.rbegin(), openBundles.rend());
  for (const auto& place : places) {
    const std::shared_ptr<Bundle> bundle = place.lock();
    const BundleEntry* entry = bundle ? bundle->FindPath(need.path, need.type) : nullptr;
    if (entry) return {bundle, entry};
  }
  return {};
}

std::vector<std::shared_ptr<Asset>> Bundle::LoadNeeds(const BundleEntry& entry) {
  std::vector<std::shared_ptr<Asset>> needs;
  for (const AssetId& need : entry.needs) {
    const Located found = Locate(need);
    // A need that cannot be found is logged and left out, and the asset that named it goes on
    // loading.
    if (!found.entry) {
      Log::Error("{} needs the {} {}, which no open bundle holds", entry.path, need.type,
                 need.path);
    } else if (auto asset = found.bundle->Load(found.entry)) {
      needs.push_back(std::move(asset));
    }
  }
  return needs;
}

// The first asset to reach the slot wins. A second copy, decoded in the meantime, is dropped, so
// callers must go on with the returned one.
std::shared_ptr<Asset> Bundle::Keep(const BundleEntry& entry, std::shared_ptr<Asset> asset) {
  if (auto earlier = SlotOf(entry).asset.lock()) {
    Assets::KeepForScene(earlier);
    return earlier;
  }
  asset->name = entry.Name();
  asset->resourcePath = entry.path;
  SlotOf(entry).asset = asset;
  Assets::KeepForScene(asset);
  return asset;
}

std::shared_ptr<Asset> Bundle::Load(const BundleEntry* entry) {
  if (!entry || !archive_) return nullptr;
  Slot& slot = SlotOf(*entry);
  std::shared_ptr<Asset> asset = slot.asset.lock();
  if (asset) {
    Assets::KeepForScene(asset);
    return asset;
  }
  // Set before the needs are loaded, as they come back here. If A needs B and B needs A, the inner
  // Load of A logs and returns none, B loads without A, and then A finishes.
  if (std::exchange(slot.isLoading, true)) {
    Log::Error("{} needs itself", entry->path);
    return nullptr;
  }
  try {
    // The needs come first because ReadDataAsset looks up the document's paths among them. They
    // are moved into the asset only after that.
    auto needs = LoadNeeds(*entry);
    std::string bytes = archive_->Read(entry->file);
    const Assets::Decoder decode = Assets::DecoderFor(entry->type);
    asset = decode ? decode(std::move(bytes)) : ReadDataAsset(entry->type, bytes, needs);
    asset->needs = std::move(needs);
    Keep(*entry, asset);
  } catch (const std::exception& error) {
    Log::Error("The {} {} cannot be loaded: {}", entry->type, entry->path, error.what());
  }
  // Cleared after a failure too, so a later call tries again instead of reporting a loop.
  slot.isLoading = false;
  return asset;
}

void Bundle::ListMissing(const BundleEntry& entry, std::vector<Located>& missing) {
  const Located self{shared_from_this(), &entry};
  if (!SlotOf(entry).asset.expired() || std::ranges::find(missing, self) != missing.end()) return;
  // Listed before its needs are visited, which ends the recursion when entries need each other. An
  // asset in memory is not listed and its needs are not visited, since it holds them itself.
  missing.push_back(self);
  for (const AssetId& need : entry.needs) {
    if (const Located found = Locate(need); found.entry) {
      found.bundle->ListMissing(*found.entry, missing);
    }
  }
}

AssetRequest Bundle::LoadAsync(const BundleEntry* entry) {
  struct Progress {
    size_t left = 0;
    std::vector<std::shared_ptr<Asset>> decoded;
    /// Decoded, to be linked to what they name once that is all in memory.
    std::vector<std::pair<Located, std::shared_ptr<Asset>>> unlinked;
  };
  std::vector<Located> heavy;
  if (entry && archive_) ListMissing(*entry, heavy);
  // Data files are small, and are read and linked on the main thread at the end; a scene's file
  // can be large, so it is decoded with the pictures and only linked there.
  std::erase_if(heavy, [](const Located& one) { return !Assets::DecoderFor(one.entry->type); });

  AssetRequest request;
  if (heavy.empty()) request(Load(entry));
  // `left` starts at the number of entries to decode. A scene with two pictures, none of them in
  // memory, starts at 3, and the third delivery finishes the request.
  const auto progress = std::make_shared<Progress>(heavy.size());
  for (const Located& one : heavy) {
    auto deliver = [=, self = shared_from_this()](std::shared_ptr<Asset> asset) {
      // An asset without needs is complete and goes into its slot at once. `decoded` holds it
      // until the end, because the slot alone would not.
      if (asset && one.entry->needs.empty()) {
        progress->decoded.push_back(one.bundle->Keep(*one.entry, std::move(asset)));
      } else if (asset) {
        progress->unlinked.emplace_back(one, std::move(asset));
      }
      // A failed decode counts down as well; otherwise the request would never complete.
      if (--progress->left > 0) return;
      // Every one is found in memory before any is linked, so that none is decoded twice.
      std::erase_if(progress->unlinked, [&](auto& one) {
        std::shared_ptr<Asset> kept = one.first.bundle->Keep(*one.first.entry, one.second);
        progress->decoded.push_back(kept);
        // When the slot already held another copy, that one is linked already, so this one is
        // taken off the list.
        return kept != one.second;
      });
      for (const auto& [located, decoded] : progress->unlinked) {
        decoded->needs = located.bundle->LoadNeeds(*located.entry);
      }
      progress->unlinked.clear();
      // Finds the entry in its slot if it was decoded above. A data file, or an entry whose
      // decoding failed, is read here.
      request(self->Load(entry));
    };
    // The archive is shared with the worker, so Unload cannot close it during the read. The
    // decoder is looked up here, as the table of decoders has no lock.
    Workers::Run([deliver = std::move(deliver), archive = one.bundle->archive_,
                  file = one.entry->file,
                  decode = Assets::DecoderFor(one.entry->type)]() mutable -> Action {
      std::shared_ptr<Asset> asset;
      try {
        asset = decode(archive->Read(file));
        // NOLINTNEXTLINE(bugprone-empty-catch): Load meets the same failure at the end and logs it.
      } catch (const std::exception&) {
      }
      // Moved, so that no asset is ever released on this thread.
      return [deliver = std::move(deliver), asset = std::move(asset)] { deliver(asset); };
    });
  }
  return request;
}

std::vector<std::shared_ptr<Asset>> Bundle::LoadAll(std::string_view type,
                                                    std::string_view folder) {
  const std::string prefix = folder.empty() ? "" : ToLowerAscii(folder) + '/';
  std::vector<std::shared_ptr<Asset>> assets;
  for (const BundleEntry& entry : entries_) {
    if (!type.empty() && entry.type != type) continue;
    // The slash on both sides makes whole segments match: the folder "Wuzz" takes in "Wuzz" and
    // "Wuzz/wuzz_in", but not "Wuzzle/a".
    if (!(ToLowerAscii(entry.path) + '/').starts_with(prefix)) continue;
    if (auto asset = Load(&entry)) assets.push_back(std::move(asset));
  }
  return assets;
}

}  // namespace tesslo
