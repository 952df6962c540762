#include "engine/render/bitmap.h"

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <stdexcept>

namespace tesslo {
namespace {

constexpr int kLongestSide = 8192;
constexpr std::string_view kPngStart = "\x89PNG\r\n\x1a\n";
constexpr std::string_view kJpegStart = "\xff\xd8";

[[noreturn]] void ThrowDamaged() { throw std::runtime_error("the picture is damaged"); }

uint32_t BigEndian(std::string_view bytes, size_t at, size_t length) {
  if (at + length > bytes.size()) ThrowDamaged();
  uint32_t number = 0;
  for (const char byte : bytes.substr(at, length)) number = number << 8 | uint8_t(byte);
  return number;
}

glm::ivec2 MeasureJpeg(std::string_view bytes) {
  constexpr uint32_t kFiller = 0xffff;
  constexpr uint32_t kBaselineFrame = 0xffc0;
  constexpr uint32_t kProgressiveFrame = 0xffc2;
  for (size_t at = kJpegStart.size();;) {
    const uint32_t marker = BigEndian(bytes, at, 2);
    if (marker >= kBaselineFrame && marker <= kProgressiveFrame) {
      return {BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2)};
    }
    at += marker == kFiller ? 1 : 2 + BigEndian(bytes, at + 2, 2);
  }
}

/// The codec stops at the end of the picture's data, so a file cut short after it would pass: every
/// chunk up to the end one must lie within the bytes.
void CheckPngIsWhole(std::string_view bytes) {
  constexpr size_t kChunkFrame = 12;
  for (size_t at = kPngStart.size();;) {
    const size_t length = BigEndian(bytes, at, 4);
    if (kChunkFrame + length > bytes.size() - at) ThrowDamaged();
    if (bytes.substr(at + 4, 4) == "IEND") return;
    at += kChunkFrame + length;
  }
}

/// Every kind of PNG, as 8-bit colour and alpha. A 16-bit picture without a colour space is taken
/// as the 8-bit ones are, in screen colours, rather than as light measured linearly.
bool DecodePng(std::string_view bytes, glm::ivec2 size, uint8_t* into) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
  if (glm::ivec2(image.width, image.height) != size) {
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  // A negative stride lays the rows out from the bottom.
  return png_image_finish_read(&image, nullptr, into, -png_int_32(size.x * sizeof(Pixel)),
                               nullptr) != 0;
}

struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf failed;
};

/// A printer's picture holds ink, most often inverted as its makers store it: four bytes of
/// cyan, magenta, yellow and black become red, green, blue and an opaque alpha in place.
void InksToColours(uint8_t* pixel, bool inverted) {
  constexpr int kFull = 255;
  const auto remains = [&](int channel) {
    const int ink = inverted ? kFull - pixel[channel] : pixel[channel];
    const int black = inverted ? kFull - pixel[3] : pixel[3];
    return uint8_t((kFull - ink) * (kFull - black) / kFull);
  };
  const Pixel colour{remains(0), remains(1), remains(2), kFull};
  std::memcpy(pixel, &colour, sizeof colour);
}

/// Colour, grey and printers' JPEGs. The codec cannot go on after an error, and returns through
/// the jump; between the jump's setting and its use there is nothing for C++ to unwind.
bool DecodeJpeg(std::string_view bytes, glm::ivec2 size, uint8_t* into) {
  jpeg_decompress_struct jpeg{};
  JpegErrors errors{};
  jpeg.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = [](j_common_ptr failing) {
    std::longjmp(reinterpret_cast<JpegErrors*>(failing->err)->failed, 1);  // NOLINT(cert-err52-cpp)
  };
  errors.manager.output_message = [](j_common_ptr) {};
  if (setjmp(errors.failed) != 0) {  // NOLINT(cert-err52-cpp)
    jpeg_destroy_decompress(&jpeg);
    return false;
  }
  jpeg_create_decompress(&jpeg);
  jpeg_mem_src(&jpeg, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  jpeg_read_header(&jpeg, TRUE);
  if (glm::ivec2(jpeg.image_width, jpeg.image_height) != size) {
    jpeg_destroy_decompress(&jpeg);
    return false;
  }
  const bool isInk = jpeg.jpeg_color_space == JCS_CMYK || jpeg.jpeg_color_space == JCS_YCCK;
  jpeg.out_color_space = isInk ? JCS_CMYK : JCS_EXT_RGBA;
  jpeg_start_decompress(&jpeg);
  const size_t rowBytes = size_t(size.x) * sizeof(Pixel);
  while (jpeg.output_scanline < jpeg.output_height) {
    JSAMPROW row = into + rowBytes * (size.y - 1 - jpeg.output_scanline);
    jpeg_read_scanlines(&jpeg, &row, 1);
    for (size_t at = 0; isInk && at < rowBytes; at += sizeof(Pixel)) {
      InksToColours(row + at, jpeg.saw_Adobe_marker != 0);
    }
  }
  jpeg_finish_decompress(&jpeg);
  jpeg_destroy_decompress(&jpeg);
  return true;
}

/// Straight into room for all of its pixels, rows from the bottom, so that each picture takes one
/// block of memory. False for a picture that the codecs cannot read.
bool DecodeDirectly(std::string_view bytes, glm::ivec2 size, uint8_t* into) {
  if (bytes.starts_with(kPngStart)) {
    CheckPngIsWhole(bytes);
    return DecodePng(bytes, size, into);
  }
  return bytes.starts_with(kJpegStart) && DecodeJpeg(bytes, size, into);
}

}  // namespace

glm::ivec2 Bitmap::Measure(std::string_view bytes) {
  glm::ivec2 size(0);
  if (bytes.starts_with(kPngStart)) size = {BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4)};
  if (bytes.starts_with(kJpegStart)) size = MeasureJpeg(bytes);
  if (std::min(size.x, size.y) < 1) ThrowDamaged();
  if (std::max(size.x, size.y) > kLongestSide) throw std::runtime_error("the picture is too large");
  return size;
}

Bitmap Bitmap::Decode(std::string_view bytes) {
  const glm::ivec2 size = Measure(bytes);
  Bitmap bitmap{size.x, size.y};
  bitmap.pixels.resize(size_t(size.x) * size.y);
  if (!DecodeDirectly(bytes, size, &bitmap.pixels.data()->r)) ThrowDamaged();
  return bitmap;
}

glm::ivec2 Bitmap::DecodeInto(std::string_view bytes, std::vector<uint8_t>& into) {
  const glm::ivec2 size = Measure(bytes);
  into.resize(size_t(size.x) * size.y * sizeof(Pixel));
  if (!DecodeDirectly(bytes, size, into.data())) {
    into = {};
    ThrowDamaged();
  }
  return size;
}

std::string Bitmap::ToPng() const {
  if (pixels.size() != size_t(width) * height) throw std::logic_error("the bitmap's size is wrong");
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = PNG_FORMAT_RGBA;
  // Rows from the bottom, as a negative stride reads them.
  const auto stride = -png_int_32(width * sizeof(Pixel));
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  std::string png(size, '\0');
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), stride, nullptr)) {
    throw std::runtime_error(image.message);
  }
  png.resize(size);
  return png;
}

}  // namespace tesslo
