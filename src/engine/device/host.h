/// What the Linux machine says of itself. Nothing here changes it.
#pragma once

#include "engine/device/device.h"

namespace tesslo::Host {

std::string Language();
int MemoryMegabytes();
BatteryState Battery(const std::string& suppliesFolder = "/sys/class/power_supply");
StorageSpace Space(const std::string& folder);

}  // namespace tesslo::Host
