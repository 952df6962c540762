/// Where a device keeps content that came on a storage card or was copied beside the app: the
/// roots of its storage volumes, the last one that the system reports first.
#pragma once

#include <string>
#include <vector>

#include "engine/device/device.h"

namespace tesslo {

/// A volume counts when it is emulated, or removable and not emulated. Its root is its folder up
/// to the separator before "Android", or the whole folder where that is missing.
std::vector<std::string> StorageRoots(const std::vector<StorageVolume>& volumes);

}  // namespace tesslo
