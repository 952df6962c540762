/*
 * Keeps the one current device of the process, which Open or Use must set before Current is
 * called.
 */
#include "engine/device/device.h"

#include <algorithm>
#include <stdexcept>

#include "engine/device/desktop_device.h"

namespace tesslo {
namespace {

std::unique_ptr<Device> current;

}  // namespace

bool DeviceHardware::CanRenderTo(PixelFormat format) const {
  return std::ranges::find(renderFormats, format) != renderFormats.end();
}

void Device::Open(const std::string& dataDir, DeviceOptions options) {
  Use(std::make_unique<DesktopDevice>(dataDir, options));
}

// Destroys the previous device, so references that Current gave out earlier dangle.
void Device::Use(std::unique_ptr<Device> device) { current = std::move(device); }

Device& Device::Current() {
  if (!current) throw std::logic_error("no device is open");
  return *current;
}

}  // namespace tesslo
