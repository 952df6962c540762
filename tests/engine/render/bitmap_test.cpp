#include "engine/render/bitmap.h"

#include <SDL_image.h>
#include <gmock/gmock.h>

#include <stdexcept>

#include "tools/pack/pictures/raster.h"

namespace tesslo {
namespace {

/// What SDL_image makes of `bytes`, in the layout of a bitmap: rows from the bottom, RGBA.
std::vector<Pixel> AsSdlImageReadsIt(const std::string& bytes) {
  SDL_Surface* read = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), SDL_TRUE);
  SDL_Surface* rgba = read ? SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  std::vector<Pixel> pixels;
  for (int y = rgba ? rgba->h - 1 : -1; y >= 0; --y) {
    const auto* row = reinterpret_cast<const Pixel*>(static_cast<char*>(rgba->pixels) +
                                                     ptrdiff_t(y) * rgba->pitch);
    pixels.insert(pixels.end(), row, row + rgba->w);
  }
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(read);
  return pixels;
}

TEST(Bitmap, ContentsPicturesComeOutAsSdlImageReadsThem) {
  // Of an odd size, with every degree of cover, as the content's PNGs and JPEGs are written.
  Raster raster({37, 23});
  for (int y = 0; y < 23; ++y) {
    for (int x = 0; x < 37; ++x) {
      raster.At(x, y) = {uint8_t(x * 7), uint8_t(y * 11), uint8_t(x * y), uint8_t(x * 23 + y)};
    }
  }
  for (const std::string& bytes : {raster.EncodePng(), raster.EncodeJpeg()}) {
    const std::vector<Pixel> expected = AsSdlImageReadsIt(bytes);
    ASSERT_EQ(expected.size(), 37u * 23u);
    EXPECT_EQ(Bitmap::Decode(bytes).pixels, expected);
    std::vector<uint8_t> into;
    EXPECT_EQ(Bitmap::DecodeInto(bytes, into), glm::ivec2(37, 23));
    const auto* first = reinterpret_cast<const uint8_t*>(expected.data());
    EXPECT_EQ(into, std::vector<uint8_t>(first, first + expected.size() * sizeof(Pixel)));
  }
}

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
  const std::string noData = png.substr(0, 33) + png.substr(png.size() - 12);
  for (const std::string& bytes : {longChunk, cutShort, noEnd, noData}) {
    EXPECT_THAT([&] { Bitmap::Decode(bytes); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("damaged")));
  }
  EXPECT_EQ(Bitmap::Decode(png).pixels, picture.pixels);
}

}  // namespace
}  // namespace tesslo
