/// Streams sounds into an OpenAL device. One thread at a time uses a mixer; the main thread steers
/// each sound through its Channel.
#pragma once

#include <atomic>
#include <list>
#include <vector>

#include "engine/audio/sound.h"

namespace tesslo {

struct Channel {
  Sound sound;
  double from = 0;
  std::atomic<float> gain = 1;
  std::atomic<bool> loops = false;
  std::atomic<bool> isCut = false;
};

class Mixer {
 public:
  enum class Output { Speakers, Memory };
  static constexpr int kMemorySampleRate = 44100;

  /// Opening the speakers can take long. Throws when there are none.
  explicit Mixer(Output output);
  ~Mixer();

  void Add(std::shared_ptr<Channel> channel);
  /// Decodes ahead and drops what has ended. Gives a message for each sound that failed.
  std::vector<std::string> Feed();
  bool IsIdle() const;
  /// A sleeping device mixes nothing and so uses no processor time.
  void SetAsleep(bool asleep);
  /// For Output::Memory: mixes the next samples, at most kMostRendered between two feeds.
  void Render(std::span<StereoSample> samples);
  static constexpr size_t kMostRendered = 1024;

 private:
  class Device;
  class Track;

  std::unique_ptr<Device> device_;
  std::list<Track> tracks_;
  bool isAsleep_ = false;
};

}  // namespace tesslo
