/// Something that can be heard, whatever it is decoded from: a clip or a video's sound track.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

namespace tesslo {

/// Full scale is -1 to 1.
struct StereoSample {
  float left = 0;
  float right = 0;
};

/// Decodes a sound piece by piece, on the mixer's thread. Throws when the data is damaged.
class SoundStream {
 public:
  virtual ~SoundStream() = default;
  virtual int SampleRate() const = 0;
  /// Gives the number of samples written, which is 0 only at the end.
  virtual size_t Read(std::span<StereoSample> samples) = 0;
  virtual void Seek(double seconds) = 0;
};

struct Sound {
  /// For error messages.
  std::string name;
  double length = 0;
  /// Runs on the mixer's thread, so it owns all that it reads.
  std::function<std::unique_ptr<SoundStream>()> open;
};

}  // namespace tesslo
