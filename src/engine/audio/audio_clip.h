/// A recording in Ogg Vorbis or WAV. It stays as it was stored and is decoded while it plays, so
/// loading costs no frame time and a long piece of music costs only its file's size.
#pragma once

#include "engine/assets/asset.h"
#include "engine/audio/sound.h"

namespace tesslo {

class AudioClip : public Asset {
 public:
  static constexpr std::string_view kAssetType = "AudioClip";

  /// Throws when the bytes are no whole sound file.
  static std::shared_ptr<Asset> Decode(std::string bytes);

  /// In seconds.
  float Length() const { return static_cast<float>(length_); }
  Sound AsSound() const;

 private:
  std::shared_ptr<const std::string> bytes_;
  double length_ = 0;
};

}  // namespace tesslo
