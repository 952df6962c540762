#include "engine/render/bitmap.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace tesslo {
namespace {

TEST(Bitmap, APngWhoseChunksRunPastItsEndIsDamagedAndNotReadOnForEver) {
  // A fuzzed file on which the codec loops: a colour chunk that claims far more than there is.
  const std::string longChunk(
      "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x01\x04\x00\x00\x01"
      "\x04\x08\x06\x00\x00\x00\xce\x08\x4a\x0a\x00\x00\x59\x01\x73\x52\x47\x42\x00\xae\xce\x1c\xe9"
      "\x00\x00",
      48);
  const Bitmap picture{4, 4, std::vector<Pixel>(16, {200, 10, 10, 255})};
  const std::string png = picture.ToPng();
  const std::string cutShort = png.substr(0, png.size() - 20);
  const std::string noEnd = png.substr(0, png.size() - 12);
  for (const std::string& bytes : {longChunk, cutShort, noEnd}) {
    EXPECT_THAT([&] { Bitmap::Decode(bytes); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("damaged")));
  }
  EXPECT_EQ(Bitmap::Decode(png).pixels, picture.pixels);
}

}  // namespace
}  // namespace tesslo
