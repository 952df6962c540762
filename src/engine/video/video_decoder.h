/// The pictures and the sound track of an MP4 file. Any one thread at a time may use a decoder;
/// failures throw.
#pragma once

#include <limits>
#include <span>
#include <vector>

#include "engine/audio/sound.h"
#include "engine/core/math.h"

namespace tesslo {

struct VideoPicture {
  bool Covers(double time) const { return start <= time && time < end; }

  /// The time for which it shows.
  double start = 0;
  double end = 0;
  glm::ivec2 size{0};
  /// RGBA, rows from the bottom.
  std::vector<uint8_t> pixels;
};

class VideoDecoder {
 public:
  /// The end of the last picture.
  static constexpr double kForever = std::numeric_limits<double>::infinity();

  explicit VideoDecoder(std::shared_ptr<const std::string> bytes);
  ~VideoDecoder();

  bool HasSound() const;
  /// Replaces `picture` by the one that shows at `time`, reusing its memory.
  void PictureAt(double time, VideoPicture& picture);
  /// The same, but the pixels go to `pixels` instead, and only if they are of that size.
  void PictureAt(double time, VideoPicture& picture, std::span<uint8_t> pixels);

  static std::unique_ptr<SoundStream> OpenSound(std::shared_ptr<const std::string> bytes);

 private:
  class Pictures;
  std::unique_ptr<Pictures> pictures_;
};

}  // namespace tesslo
