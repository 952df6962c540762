/// The ten numbered channels that every book sound plays on, narration and page sounds alike, laid
/// over the first ten sources of the sound manager. A holder lets go only of a channel it still
/// holds, so a stale or never-set channel stops nobody else's sound.
#pragma once

#include <array>
#include <cstdint>

namespace tesslo {

class BookChannels {
 public:
  static constexpr int kChannelCount = 10;

  struct Hold {
    /// The sound manager's source; -1 for none.
    int channel = -1;
    uint32_t generation = 0;
    bool operator==(const Hold&) const = default;
  };

  /// The lowest free channel; when all ten are busy, channel 0 is taken over. A channel stays
  /// busy after its sound ends, until it is let go.
  Hold Take();
  /// Whether `hold` still held its channel, which is then free and to be stopped.
  bool Release(Hold hold);
  /// Every channel free, as when a book scene starts.
  void ReleaseAll();

  bool IsFree(int channel) const;

 private:
  struct Channel {
    bool isBusy = false;
    uint32_t generation = 0;
  };
  std::array<Channel, kChannelCount> channels_{};
};

}  // namespace tesslo
