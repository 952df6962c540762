#include "engine/video/video_clip.h"

#include <stdexcept>

#include "engine/core/log.h"

namespace tesslo {
namespace {

[[noreturn]] void Refuse() { throw std::runtime_error("it is no MP4 file, or a damaged one"); }

uint64_t BigEndian(std::string_view bytes, size_t at, size_t size) {
  if (at + size > bytes.size()) Refuse();
  uint64_t value = 0;
  for (const char byte : bytes.substr(at, size)) value = value << 8 | static_cast<uint8_t>(byte);
  return value;
}

/// The content of the box of that type. It walks all the boxes, so it notices a file cut short.
std::string_view FindBox(std::string_view boxes, std::string_view type) {
  constexpr uint64_t kToTheEnd = 0, kLongSizeFollows = 1;
  std::string_view found;
  while (!boxes.empty()) {
    uint64_t size = BigEndian(boxes, 0, 4);
    const size_t header = size == kLongSizeFollows ? 16 : 8;
    if (size == kToTheEnd) size = boxes.size();
    if (header == 16) size = BigEndian(boxes, 8, 8);
    if (size < header || size > boxes.size()) Refuse();
    if (boxes.substr(4, 4) == type) found = boxes.substr(header, size - header);
    boxes.remove_prefix(size);
  }
  return found;
}

}  // namespace

double VideoClip::Measure(std::string_view bytes) {
  const std::string_view header = FindBox(FindBox(bytes, "moov"), "mvhd");
  // Version and flags, two dates, the ticks in a second, the length in ticks.
  const size_t timeSize = BigEndian(header, 0, 1) == 1 ? 8 : 4;
  const uint64_t ticksPerSecond = BigEndian(header, 4 + 2 * timeSize, 4);
  const uint64_t ticks = BigEndian(header, 8 + 2 * timeSize, timeSize);
  if (ticksPerSecond == 0 || ticks == 0) Refuse();
  return static_cast<double>(ticks) / static_cast<double>(ticksPerSecond);
}

std::shared_ptr<Asset> VideoClip::Decode(std::string bytes) {
  auto clip = std::make_shared<VideoClip>();
  clip->length_ = Measure(bytes);
  if (const std::string_view jpeg = FindBox(bytes, kFirstPictureBox); !jpeg.empty()) {
    try {
      std::vector<uint8_t> pixels;
      const glm::ivec2 size = Bitmap::DecodeInto(jpeg, pixels);
      clip->firstPicture_ =
          Texture::FromPixels(size, std::move(pixels), {.format = PixelFormat::Rgb24});
    } catch (const std::exception& error) {
      // The player still shows the clip, from its own first picture on.
      Log::Warning("A video's first picture cannot be read: {}", error.what());
    }
  }
  clip->bytes_ = std::make_shared<const std::string>(std::move(bytes));
  return clip;
}

}  // namespace tesslo
