/// An MP4 file with H.264 pictures and, if any, AAC sound.
#pragma once

#include "engine/assets/asset.h"

namespace tesslo {

class VideoClip : public Asset {
 public:
  static constexpr std::string_view kAssetType = "VideoClip";

  /// Throws when the bytes are no whole MP4 file.
  static std::shared_ptr<Asset> Decode(std::string bytes);
  /// The length in seconds that the file states, read without a decoder. Throws like Decode.
  static double Measure(std::string_view bytes);

  double Length() const { return length_; }
  const std::shared_ptr<const std::string>& Bytes() const { return bytes_; }

 private:
  std::shared_ptr<const std::string> bytes_;
  double length_ = 0;
};

}  // namespace tesslo
