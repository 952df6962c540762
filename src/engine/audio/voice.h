/// One playing of a sound. It keeps time by the clock, so it ends on time whether or not anything
/// hears it. Destroying it cuts the sound off.
#pragma once

#include "engine/audio/sound.h"

namespace tesslo {

struct Channel;

class Voice {
 public:
  explicit Voice(Sound sound, double from = 0);
  Voice(const Voice&) = delete;
  ~Voice();

  /// Seconds into the sound.
  double Position() const;
  bool IsOver() const { return !loops_ && Position() >= sound_.length; }
  void SetLoops(bool loops);
  /// Once a frame; the first call makes the sound heard.
  void Send(float gain);

 private:
  Sound sound_;
  double from_;
  /// When the sound's very beginning was, or would have been.
  double origin_;
  bool loops_ = false;
  bool isNew_ = true;
  std::shared_ptr<Channel> channel_;
};

}  // namespace tesslo
