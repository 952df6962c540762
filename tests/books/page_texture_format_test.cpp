/*
 * Checks which pixel format PageTextureFormat picks from a device's memory and the formats it can
 * render to, with one table row for each device.
 */
#include "books/page_texture_format.h"

#include <gmock/gmock.h>

namespace tesslo {
namespace {

TEST(PageTextureFormat, FullColourWithMemoryToSpareAndWhereTheHalfCannotBeDrawn) {
  using enum PixelFormat;
  const std::vector<PixelFormat> every = {Rgba32, Rgb24, Rgb565, Alpha8};
  struct Case {
    int systemMemory;
    int graphicsMemory;
    std::vector<PixelFormat> renderFormats;
    PixelFormat expected;
  };
  // A graphics memory of 0 leaves the decision to the system memory; otherwise it outweighs it, so
  // 256 MB with 1024 of graphics still gets Rgba32. A chosen format that cannot be rendered gives
  // way to one that can, and an empty list falls back to Rgba32.
  const Case cases[] = {
      {8000, 0, every, Rgba32},
      {512, 0, every, Rgb565},
      // The graphics memory counts where the device knows it.
      {8000, 256, every, Rgb565},
      {256, 1024, every, Rgba32},
      {256, 0, {Rgba32, Rgb24}, Rgba32},
      {8000, 0, {Rgb565}, Rgb565},
      {256, 0, {Rgb24, Alpha8}, Rgb24},
      {256, 0, {}, Rgba32},
  };
  for (const Case& item : cases) {
    const DeviceHardware hardware{.systemMemoryMegabytes = item.systemMemory,
                                  .graphicsMemoryMegabytes = item.graphicsMemory,
                                  .renderFormats = item.renderFormats};
    EXPECT_EQ(PageTextureFormat(hardware), item.expected)
        << item.systemMemory << " MB, " << item.graphicsMemory << " MB of graphics, "
        << item.renderFormats.size() << " formats";
  }
}

}  // namespace
}  // namespace tesslo
