#include "engine/device/device.h"

#include <stdexcept>

#include "engine/device/desktop_device.h"

namespace tesslo {
namespace {

std::unique_ptr<Device> current;

}  // namespace

void Device::Open(const std::string& dataDir, DeviceOptions options) {
  Use(std::make_unique<DesktopDevice>(dataDir, options));
}

void Device::Use(std::unique_ptr<Device> device) { current = std::move(device); }

Device& Device::Current() {
  if (!current) throw std::logic_error("no device is open");
  return *current;
}

}  // namespace tesslo
