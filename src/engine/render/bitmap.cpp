#include "engine/render/bitmap.h"

#include <SDL_image.h>
#include <jpeglib.h>
#include <png.h>
#include <pthread.h>

#include <csetjmp>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace tesslo {
namespace {

constexpr int kLongestSide = 8192;
constexpr std::string_view kPngStart = "\x89PNG\r\n\x1a\n";
constexpr std::string_view kJpegStart = "\xff\xd8";

using Surface = std::unique_ptr<SDL_Surface, decltype([](SDL_Surface* s) { SDL_FreeSurface(s); })>;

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

/// The codec reads a PNG chunk by chunk and takes a read past the end for data, which can loop
/// for ever; so every chunk up to the end one must lie within the bytes.
void CheckPngChunks(std::string_view bytes) {
  constexpr size_t kChunkFrame = 12;
  for (size_t at = kPngStart.size();;) {
    const size_t length = BigEndian(bytes, at, 4);
    if (kChunkFrame + length > bytes.size() - at) ThrowDamaged();
    if (bytes.substr(at + 4, 4) == "IEND") return;
    at += kChunkFrame + length;
  }
}

/// The library starts its codecs on first use, which two threads must not do at once.
void StartCodecs() {
  [[maybe_unused]] static const int started = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  // It also keeps an error text for each thread, and frees it only for threads of its own. A
  // thread key rather than a thread_local object: the linker misplaced a tiny thread-local segment
  // outside the pages that it maps, so that the program could not start.
  static const pthread_key_t cleanup = [] {
    pthread_key_t key{};
    pthread_key_create(&key, [](void*) { SDL_TLSCleanup(); });
    return key;
  }();
  // Any value but null has the key's cleanup run when the thread ends.
  if (!pthread_getspecific(cleanup)) pthread_setspecific(cleanup, &cleanup);
}

Pixel* RowFromBottom(const SDL_Surface& surface, int row) {
  return reinterpret_cast<Pixel*>(static_cast<char*>(surface.pixels) +
                                  static_cast<ptrdiff_t>(surface.h - 1 - row) * surface.pitch);
}

/// Of the size that the header gives, in RGBA.
Surface DecodeSurface(std::string_view bytes, glm::ivec2 size) {
  if (bytes.starts_with(kPngStart)) CheckPngChunks(bytes);
  StartCodecs();
  Surface surface(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), SDL_TRUE));
  if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
  }
  if (!surface || surface->w != size.x || surface->h != size.y) ThrowDamaged();
  return surface;
}

/// The chunks before the picture's data that would have the general codec read it otherwise than
/// as its bytes stand: a transparent colour, a gamma, a colour space or significant bits.
constexpr std::string_view kColourChunks[] = {"tRNS", "gAMA", "cHRM", "iCCP", "sBIT"};

/// An 8-bit RGB or RGBA PNG, read as the general codec reads it. Its chunks have been checked.
bool IsPlainPng(std::string_view bytes) {
  constexpr size_t kDepth = 24;
  constexpr size_t kColourType = 25;
  constexpr uint8_t kRgb = 2;
  constexpr uint8_t kRgba = 6;
  const auto type = uint8_t(bytes.at(kColourType));
  if (uint8_t(bytes.at(kDepth)) != 8 || (type != kRgb && type != kRgba)) return false;
  for (size_t at = kPngStart.size();; at += 12 + BigEndian(bytes, at, 4)) {
    const std::string_view chunk = bytes.substr(at + 4, 4);
    if (chunk == "IDAT" || chunk == "IEND") return true;
    if (std::ranges::find(kColourChunks, chunk) != std::end(kColourChunks)) return false;
  }
}

bool DecodePng(std::string_view bytes, glm::ivec2 size, uint8_t* into) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
  if (glm::ivec2(image.width, image.height) != size) {
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  // A negative stride lays the rows out from the bottom.
  return png_image_finish_read(&image, nullptr, into, -png_int_32(size.x * sizeof(Pixel)),
                               nullptr) != 0;
}

struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf failed;
};

/// The codec cannot go on after an error, and returns through the jump; between the jump's setting
/// and its use there is nothing for C++ to unwind.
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
  // Grey and printers' colours are the general codec's.
  const bool isColour = jpeg.num_components == 3 && jpeg.jpeg_color_space == JCS_YCbCr;
  if (!isColour || glm::ivec2(jpeg.image_width, jpeg.image_height) != size) {
    jpeg_destroy_decompress(&jpeg);
    return false;
  }
  jpeg.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&jpeg);
  const size_t rowBytes = size_t(size.x) * sizeof(Pixel);
  while (jpeg.output_scanline < jpeg.output_height) {
    JSAMPROW row = into + rowBytes * (size.y - 1 - jpeg.output_scanline);
    jpeg_read_scanlines(&jpeg, &row, 1);
  }
  jpeg_finish_decompress(&jpeg);
  jpeg_destroy_decompress(&jpeg);
  return true;
}

/// Straight into room for all of its pixels, rows from the bottom, for the pictures that content
/// is made of: colour JPEGs and 8-bit colour PNGs. Without the general codec's surface and its
/// conversion, each such picture takes one block of memory instead of two or three. False for any
/// other picture, and for one that these codecs cannot read, which the general codec then reads.
bool DecodeDirectly(std::string_view bytes, glm::ivec2 size, uint8_t* into) {
  if (bytes.starts_with(kPngStart)) {
    CheckPngChunks(bytes);
    return IsPlainPng(bytes) && DecodePng(bytes, size, into);
  }
  return bytes.starts_with(kJpegStart) && DecodeJpeg(bytes, size, into);
}

/// Into room for all of its pixels.
void CopyRowsFromBottom(const SDL_Surface& surface, void* into) {
  const size_t rowBytes = size_t(surface.w) * sizeof(Pixel);
  for (int y = 0; y < surface.h; ++y) {
    std::memcpy(static_cast<char*>(into) + rowBytes * y, RowFromBottom(surface, y), rowBytes);
  }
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
  if (!DecodeDirectly(bytes, size, &bitmap.pixels.data()->r)) {
    CopyRowsFromBottom(*DecodeSurface(bytes, size), bitmap.pixels.data());
  }
  return bitmap;
}

glm::ivec2 Bitmap::DecodeInto(std::string_view bytes, std::vector<uint8_t>& into) {
  const glm::ivec2 size = Measure(bytes);
  into.resize(size_t(size.x) * size.y * sizeof(Pixel));
  if (!DecodeDirectly(bytes, size, into.data())) {
    try {
      CopyRowsFromBottom(*DecodeSurface(bytes, size), into.data());
    } catch (...) {
      into = {};
      throw;
    }
  }
  return size;
}

std::string Bitmap::ToPng() const {
  StartCodecs();
  const Surface surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) throw std::runtime_error(SDL_GetError());
  for (int y = 0; y < height; ++y) {
    std::copy_n(&pixels.at(size_t(y) * width), width, RowFromBottom(*surface, y));
  }

  std::string png;
  SDL_RWops sink{};
  sink.hidden.unknown.data1 = &png;
  sink.write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(self->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    return count;
  };
  if (IMG_SavePNG_RW(surface.get(), &sink, SDL_FALSE) != 0) {
    throw std::runtime_error(SDL_GetError());
  }
  return png;
}

}  // namespace tesslo
