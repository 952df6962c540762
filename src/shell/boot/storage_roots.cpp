/*
 * Cuts each counted volume's folder text down to its root, then reverses the collected list.
 */
#include "shell/boot/storage_roots.h"

#include <algorithm>

namespace tesslo {

std::vector<std::string> StorageRoots(const std::vector<StorageVolume>& volumes) {
  std::vector<std::string> roots;
  for (const StorageVolume& volume : volumes) {
    const bool counts = volume.isEmulated || volume.isRemovable;
    if (!counts || volume.folder.empty()) continue;
    const size_t android = volume.folder.find("Android");
    // At position 0 there is no separator to drop, and `android - 1` would wrap round.
    const bool hasRoot = android != std::string::npos && android >= 1;
    roots.push_back(hasRoot ? volume.folder.substr(0, android - 1) : volume.folder);
  }
  std::ranges::reverse(roots);
  return roots;
}

}  // namespace tesslo
