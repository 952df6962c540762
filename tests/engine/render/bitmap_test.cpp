/*
 * Checks picture decoding by making PNG and JPEG files in memory and reading them back.
 * ExpectDecodedAs is the common end: it runs both decoders on the same bytes and compares them
 * with pixels computed apart from them. Those come from the source raster, from the colour
 * functions of a PngKind, or from the JPEG library itself. Bitmaps hold rows from the bottom and
 * files from the top, so the helpers turn the order round.
 */
#include "engine/render/bitmap.h"

#include <gmock/gmock.h>
// The JPEG codec needs the C library's files declared first.
#include <jpeglib.h>
#include <png.h>
#include <cstdio>

#include <functional>
#include <stdexcept>

#include "tools/pack/pictures/raster.h"

namespace tesslo {
namespace {

/// What the JPEG codec gives when asked for `space`, in the layout of a bitmap: rows from the
/// bottom, RGBA.
std::vector<Pixel> AsTheCodecReadsIt(const std::string& bytes, J_COLOR_SPACE space) {
  jpeg_decompress_struct jpeg{};
  jpeg_error_mgr errors{};
  // The library's standard handler ends the process on a fatal error, so this helper is meant for
  // well-formed files.
  jpeg.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&jpeg);
  jpeg_mem_src(&jpeg, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  jpeg_read_header(&jpeg, TRUE);
  // Must follow the header, which sets a default colour space, and precede the start, which fixes
  // it.
  jpeg.out_color_space = space;
  jpeg_start_decompress(&jpeg);
  // The output size and the number of components are settled only once decompression has started.
  std::vector<Pixel> pixels(size_t(jpeg.output_width) * jpeg.output_height);
  std::vector<uint8_t> row(size_t(jpeg.output_width) * jpeg.output_components);
  while (jpeg.output_scanline < jpeg.output_height) {
    Pixel* into = &pixels[(jpeg.output_height - 1 - jpeg.output_scanline) * jpeg.output_width];
    JSAMPROW start = row.data();
    jpeg_read_scanlines(&jpeg, &start, 1);
    for (size_t x = 0; x < jpeg.output_width; ++x) {
      // A sample is one byte for grey and three for RGB, so the step has to come from the library.
      const uint8_t* sample = &row[x * jpeg.output_components];
      into[x] = space == JCS_GRAYSCALE ? Pixel{sample[0], sample[0], sample[0], 255}
                                       : Pixel{sample[0], sample[1], sample[2], 255};
    }
  }
  jpeg_finish_decompress(&jpeg);
  jpeg_destroy_decompress(&jpeg);
  return pixels;
}

/// A JPEG of `size` whose samples, `components` a pixel in `space`, are all `sample`.
std::string FlatJpeg(glm::ivec2 size, J_COLOR_SPACE space, std::vector<uint8_t> sample) {
  jpeg_compress_struct jpeg{};
  jpeg_error_mgr errors{};
  jpeg.err = jpeg_std_error(&errors);
  jpeg_create_compress(&jpeg);
  // Starting from null makes the library allocate the buffer with malloc and leave it to the
  // caller, who frees it below.
  unsigned char* buffer = nullptr;
  unsigned long length = 0;
  jpeg_mem_dest(&jpeg, &buffer, &length);
  jpeg.image_width = size.x;
  jpeg.image_height = size.y;
  jpeg.input_components = int(sample.size());
  jpeg.in_color_space = space;
  // Picks the file's settings from the input colour space, so that has to be set before.
  jpeg_set_defaults(&jpeg);
  jpeg_start_compress(&jpeg, TRUE);
  std::vector<uint8_t> row;
  // One row serves for the whole picture, as all its pixels are equal.
  for (int x = 0; x < size.x; ++x) row.insert(row.end(), sample.begin(), sample.end());
  for (int y = 0; y < size.y; ++y) {
    JSAMPROW start = row.data();
    jpeg_write_scanlines(&jpeg, &start, 1);
  }
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);
  // Copied only after finishing, which writes out the last bytes and sets the final pointer and
  // length.
  const std::string bytes(reinterpret_cast<char*>(buffer), length);
  std::free(buffer);
  return bytes;
}

/// Both ways of decoding give `expected`.
void ExpectDecodedAs(const std::string& bytes, glm::ivec2 size,
                     const std::vector<Pixel>& expected) {
  // A wrong count stops here, before the element-wise comparisons say the same less clearly.
  ASSERT_EQ(expected.size(), size_t(size.x) * size.y);
  EXPECT_EQ(Bitmap::Decode(bytes).pixels, expected);
  std::vector<uint8_t> into;
  EXPECT_EQ(Bitmap::DecodeInto(bytes, into), size);
  // DecodeInto gives bare bytes, so the expected pixels are viewed as bytes in their RGBA order.
  const auto* first = reinterpret_cast<const uint8_t*>(expected.data());
  EXPECT_EQ(into, std::vector<uint8_t>(first, first + expected.size() * sizeof(Pixel)));
}

TEST(Bitmap, ContentsPicturesComeOutAsTheyWereWritten) {
  // Of an odd size, with every degree of cover, as the content's PNGs and JPEGs are written.
  const glm::ivec2 size(37, 23);
  Raster raster(size);
  std::vector<Pixel> fromBottom;
  for (int y = size.y - 1; y >= 0; --y) {
    for (int x = 0; x < size.x; ++x) {
      // The products wrap at 256, which varies the channels apart from each other. Alpha begins at
      // 0, so colours under full transparency must survive as well.
      raster.At(x, y) = {uint8_t(x * 7), uint8_t(y * 11), uint8_t(x * y), uint8_t(x * 23 + y)};
      // The outer loop runs from the last row up, which puts the rows in a bitmap's order.
      fromBottom.push_back(raster.At(x, y));
    }
  }
  ExpectDecodedAs(raster.EncodePng(), size, fromBottom);
  const std::string jpeg = raster.EncodeJpeg();
  // JPEG loses detail, so the result is compared with the library's reading of the same bytes and
  // not with the raster.
  ExpectDecodedAs(jpeg, size, AsTheCodecReadsIt(jpeg, JCS_RGB));
}

TEST(Bitmap, GreyAndPrintersJpegsComeOutInTheirColours) {
  const glm::ivec2 size(19, 11);
  const std::string grey = FlatJpeg(size, JCS_GRAYSCALE, {90});
  ExpectDecodedAs(grey, size, AsTheCodecReadsIt(grey, JCS_GRAYSCALE));
  // A flat grey comes through compression unchanged, so here the value itself can be checked.
  EXPECT_EQ(Bitmap::Decode(grey).At(3, 4), (Pixel{90, 90, 90, 255}));

  // Inks stored inverted, as printers' programs write them: no cyan, half magenta, full yellow
  // and a fifth of black make an orange.
  const std::string inks = FlatJpeg(size, JCS_CMYK, {255, 127, 0, 204});
  // Each stored ink times the stored black, over 255: 255 gives 204, 127 gives 102 and 0 gives 0.
  const Pixel orange{204, 102, 0, 255};
  // Compression may shift the colour slightly, but alpha is not in the file and must be exactly
  // 255.
  for (const Pixel& pixel : Bitmap::Decode(inks).pixels) {
    EXPECT_NEAR(pixel.r, orange.r, 2);
    EXPECT_NEAR(pixel.g, orange.g, 2);
    EXPECT_NEAR(pixel.b, orange.b, 2);
    EXPECT_EQ(pixel.a, 255);
  }
}

// An odd width leaves the last byte of a packed row partly filled: nine samples of 2 bits take 18
// bits, so three bytes.
constexpr int kWidth = 9;
constexpr int kHeight = 7;

/// One PNG kind: its samples at a pixel counted from the top left, and the colour meant by them.
struct PngKind {
  const char* name;
  int colourType;
  int depth;
  int interlace;
  // One number for each channel, in the range of the file's depth. For a palette it is the index.
  std::function<std::vector<int>(int x, int y)> samples;
  // The colour in 8 bits a channel, whatever the depth of the samples.
  std::function<Pixel(int x, int y)> expected;
  std::vector<png_color> palette{};
  // May be shorter than the palette; the entries left over are opaque.
  std::vector<uint8_t> paletteAlpha{};
  // The one colour that counts as transparent. It is written only if its red or grey is not zero,
  // so a kind that uses it must set one of them.
  png_color_16 seeThrough{};
};

/// Packs samples of any depth into rows, as the format lays them out.
std::vector<std::vector<uint8_t>> Rows(const PngKind& kind) {
  std::vector<std::vector<uint8_t>> rows;
  for (int y = 0; y < kHeight; ++y) {
    std::vector<uint8_t> row;
    // Used only for depths below 8, and started anew for each row, since rows begin on a whole
    // byte.
    int bits = 0;
    for (int x = 0; x < kWidth; ++x) {
      for (const int sample : kind.samples(x, y)) {
        if (kind.depth == 16) {
          // PNG stores 16-bit samples with the high byte first.
          row.insert(row.end(), {uint8_t(sample >> 8), uint8_t(sample)});
        } else if (kind.depth == 8) {
          row.push_back(uint8_t(sample));
        } else {
          if (bits % 8 == 0) row.push_back(0);
          // The first sample takes the highest bits. At depth 2 the shifts are 6, 4, 2 and 0, and
          // then a new byte begins.
          row.back() |= uint8_t(sample << (8 - kind.depth - bits % 8));
          bits += kind.depth;
        }
      }
    }
    rows.push_back(row);
  }
  return rows;
}

std::string WritePng(const PngKind& kind) {
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(
      png, &bytes,
      [](png_structp self, png_bytep data, size_t size) {
        // The pointer handed over with the callback comes back here, so the file grows in the
        // string.
        static_cast<std::string*>(png_get_io_ptr(self))
            ->append(reinterpret_cast<char*>(data), size);
      },
      nullptr);
  png_set_IHDR(png, info, kWidth, kHeight, kind.depth, kind.colourType, kind.interlace,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The palette has to be set before its alpha values, which refer to its entries.
  if (!kind.palette.empty()) {
    png_set_PLTE(png, info, kind.palette.data(), int(kind.palette.size()));
  }
  if (!kind.paletteAlpha.empty()) {
    png_set_tRNS(png, info, kind.paletteAlpha.data(), int(kind.paletteAlpha.size()), nullptr);
  } else if (kind.seeThrough.red || kind.seeThrough.gray) {
    png_set_tRNS(png, info, nullptr, 0, &kind.seeThrough);
  }
  // Must live until the picture is written, since libpng is given only pointers into these rows.
  std::vector<std::vector<uint8_t>> rows = Rows(kind);
  std::vector<png_bytep> rowStarts;
  for (std::vector<uint8_t>& row : rows) rowStarts.push_back(row.data());
  png_set_rows(png, info, rowStarts.data());
  // The interlaced kind also passes whole rows; libpng splits them into passes itself.
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

/// Rows from the bottom, as a bitmap holds them.
std::vector<Pixel> Expected(const std::function<Pixel(int x, int y)>& at) {
  std::vector<Pixel> pixels;
  for (int y = kHeight - 1; y >= 0; --y) {
    for (int x = 0; x < kWidth; ++x) pixels.push_back(at(x, y));
  }
  return pixels;
}

// A pattern that differs by place and step: x 1, y 2 and step 29 give 29 + 74 + 29 = 132. Channels
// use different steps, so swapped ones would show.
uint8_t Wave(int x, int y, int step) { return uint8_t((x * step + y * 37 + step) % 256); }
Pixel Grey(int value, int alpha = 255) {
  return {uint8_t(value), uint8_t(value), uint8_t(value), uint8_t(alpha)};
}

std::vector<PngKind> Kinds() {
  const std::vector<png_color> palette = {{200, 30, 30}, {30, 200, 30}, {30, 30, 200}, {9, 9, 9}};
  const std::vector<uint8_t> paletteAlpha = {0, 128};
  const auto rgb = [](int x, int y) {
    return Pixel{Wave(x, y, 29), Wave(x, y, 53), Wave(x, y, 71), 255};
  };
  // Where a depth is not 8, the expected value is scaled to the full range: a 4-bit grey is
  // multiplied by 17, so 15 becomes 255. In the kind with one see-through grey, the pattern itself
  // does not reach 99 on this 9 by 7 picture, so only the diagonal is transparent.
  return {
      {"palette, 2 bits, partly see-through", PNG_COLOR_TYPE_PALETTE, 2, PNG_INTERLACE_NONE,
       [](int x, int y) { return std::vector{(x + y) % 4}; },
       [=](int x, int y) {
         const png_color colour = palette[(x + y) % 4];
         // Entries 0 and 1 take 0 and 128 from the short list, while 2 and 3 are past its end and
         // opaque.
         const int alpha = (x + y) % 4 < 2 ? paletteAlpha[(x + y) % 4] : 255;
         return Pixel{colour.red, colour.green, colour.blue, uint8_t(alpha)};
       },
       palette, paletteAlpha},
      {"grey, 4 bits", PNG_COLOR_TYPE_GRAY, 4, PNG_INTERLACE_NONE,
       [](int x, int y) { return std::vector{(x * 3 + y) % 16}; },
       [](int x, int y) { return Grey((x * 3 + y) % 16 * 17); }},
      {"grey, 8 bits, one grey see-through",
       PNG_COLOR_TYPE_GRAY,
       8,
       PNG_INTERLACE_NONE,
       [](int x, int y) { return std::vector<int>{x == y ? 99 : Wave(x, y, 29)}; },
       [](int x, int y) { return x == y ? Grey(99, 0) : Grey(Wave(x, y, 29)); },
       {},
       {},
       png_color_16{.gray = 99}},
      {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, PNG_INTERLACE_NONE,
       [](int x, int y) { return std::vector<int>{Wave(x, y, 29), Wave(x, y, 53)}; },
       [](int x, int y) { return Grey(Wave(x, y, 29), Wave(x, y, 53)); }},
      {"colour, one colour see-through",
       PNG_COLOR_TYPE_RGB,
       8,
       PNG_INTERLACE_NONE,
       [=](int x, int y) {
         // The whole third column has the see-through colour; its expected alpha is 0 and its
         // colour is kept.
         const Pixel pixel = x == 2 ? Pixel{1, 2, 3} : rgb(x, y);
         return std::vector<int>{pixel.r, pixel.g, pixel.b};
       },
       [=](int x, int y) { return x == 2 ? Pixel{1, 2, 3, 0} : rgb(x, y); },
       {},
       {},
       png_color_16{.red = 1, .green = 2, .blue = 3}},
      {"colour and alpha, 16 bits", PNG_COLOR_TYPE_RGB_ALPHA, 16, PNG_INTERLACE_NONE,
       [=](int x, int y) {
         const Pixel pixel = rgb(x, y);
         // Times 257 puts the same value in both bytes, as 200 becomes 51400, so reducing it to 8
         // bits gives it back exactly.
         return std::vector<int>{pixel.r * 257, pixel.g * 257, pixel.b * 257, Wave(x, y, 11) * 257};
       },
       [=](int x, int y) { return Pixel{rgb(x, y).r, rgb(x, y).g, rgb(x, y).b, Wave(x, y, 11)}; }},
      {"colour, interlaced", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_ADAM7,
       [=](int x, int y) {
         const Pixel pixel = rgb(x, y);
         return std::vector<int>{pixel.r, pixel.g, pixel.b};
       },
       rgb},
  };
}

TEST(Bitmap, EveryKindOfPngComesOutInItsColours) {
  for (const PngKind& kind : Kinds()) {
    // Names the kind in a failure, as the comparison itself is shared by them all.
    SCOPED_TRACE(kind.name);
    ExpectDecodedAs(WritePng(kind), {kWidth, kHeight}, Expected(kind.expected));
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
  // A PNG ends in a 12-byte end chunk. Cutting 20 bytes takes that and 8 more before it, while the
  // next line takes the end chunk alone.
  const std::string cutShort = png.substr(0, png.size() - 20);
  const std::string noEnd = png.substr(0, png.size() - 12);
  // The signature has 8 bytes and the header chunk 25, so 33 keep just those, joined straight to
  // the end chunk.
  const std::string noData = png.substr(0, 33) + png.substr(png.size() - 12);
  for (const std::string& bytes : {longChunk, cutShort, noEnd, noData}) {
    EXPECT_THAT([&] { Bitmap::Decode(bytes); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("damaged")));
  }
  // The whole file still decodes, so the errors above come from what was cut away.
  EXPECT_EQ(Bitmap::Decode(png).pixels, picture.pixels);
}

}  // namespace
}  // namespace tesslo
