/*
 * Maps a bundle's name and version to a path under one cache folder; a name or version that
 * PathFor refuses counts as not cached.
 */
#include "engine/store/bundle_cache.h"

#include "engine/core/strings.h"
#include "engine/store/files.h"
#include "engine/store/storage.h"

namespace tesslo::BundleCache {
namespace {

std::string Root() { return Storage::PersistentFolder() + "/BundleCache"; }

// The query is cut first, as it may hold slashes: "x/Pets.bin?k=a/b" gives "pets.bin". Without a
// slash, npos + 1 wraps to 0 and keeps the whole text.
std::string NameOf(std::string_view address) {
  address = address.substr(0, address.find('?'));
  return ToLowerAscii(address.substr(address.rfind('/') + 1));
}

std::string PathFor(const std::string& name, std::string_view version) {
  if (!Files::IsSafeSegment(name) || !Files::IsSafeSegment(version)) return "";
  return Root() + "/" + name + "/" + std::string(version);
}

}  // namespace

std::string PathOf(std::string_view address, std::string_view version) {
  return PathFor(NameOf(address), version);
}

bool IsCached(std::string_view address, std::string_view version) {
  const std::string path = PathOf(address, version);
  return !path.empty() && Files::IsFile(path);
}

bool ClearVersion(std::string_view bundleName, std::string_view version) {
  // This takes a bare name, not an address, so only its case is changed.
  const std::string path = PathFor(ToLowerAscii(bundleName), version);
  if (path.empty() || !Files::IsFile(path)) return false;
  Files::Remove(path);
  return true;
}

void ClearAll() { Files::RemoveFolder(Root()); }

}  // namespace tesslo::BundleCache
