/// An MP4 file with H.264 pictures and, if any, AAC sound.
#pragma once

#include "engine/assets/asset.h"
#include "engine/render/texture.h"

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
  /// The clip's first picture, which a player shows until its decoder has opened; none when the
  /// file does not carry it as JPEG in a top-level box of the type `kFirstPictureBox`, and none
  /// once a player's decoder has shown its own: a clip opens with it only the first time.
  const std::shared_ptr<Texture>& FirstPicture() const { return firstPicture_; }
  void ForgetFirstPicture() { firstPicture_.reset(); }

  static constexpr std::string_view kFirstPictureBox = "fpic";

 private:
  std::shared_ptr<const std::string> bytes_;
  double length_ = 0;
  std::shared_ptr<Texture> firstPicture_;
};

}  // namespace tesslo
