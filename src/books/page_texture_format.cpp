#include "books/page_texture_format.h"

namespace tesslo {

PixelFormat PageTextureFormat(const DeviceHardware& hardware) {
  const int memory = hardware.graphicsMemoryMegabytes > 0 ? hardware.graphicsMemoryMegabytes
                                                          : hardware.systemMemoryMegabytes;
  const PixelFormat chosen = memory > kFullColourMemory ? PixelFormat::Rgba32 : PixelFormat::Rgb565;
  if (hardware.CanRenderTo(chosen)) return chosen;
  if (hardware.CanRenderTo(PixelFormat::Rgba32)) return PixelFormat::Rgba32;
  // A device that lists nothing is asked for full colour all the same.
  return hardware.renderFormats.empty() ? PixelFormat::Rgba32 : hardware.renderFormats.front();
}

}  // namespace tesslo
