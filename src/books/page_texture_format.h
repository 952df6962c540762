/// The colour format that the reader films its pages in: full colour on a device with memory to
/// spare, half as much on one without. A device that cannot render into that format gets full
/// colour, and one that cannot render into that either gets a format of its own.
#pragma once

#include "engine/device/device.h"

namespace tesslo {

/// Above this much memory, in megabytes, pages are filmed in full colour.
inline constexpr int kFullColourMemory = 512;

/// The graphics memory counts where the device knows it, else the system's.
PixelFormat PageTextureFormat(const DeviceHardware& hardware);

}  // namespace tesslo
