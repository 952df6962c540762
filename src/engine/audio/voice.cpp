#include "engine/audio/voice.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/audio.h"
#include "engine/audio/mixer.h"
#include "engine/core/clock.h"

namespace tesslo {

Voice::Voice(Sound sound, double from)
    : sound_(std::move(sound)), from_(from), origin_(Clock::RealTime() - from) {}

Voice::~Voice() {
  // The device is a little behind the clock; a sound that has run its course keeps its last bit.
  if (channel_ && !IsOver()) channel_->isCut = true;
}

double Voice::Position() const {
  const double elapsed = Clock::RealTime() - origin_;
  return loops_ && sound_.length > 0 ? std::fmod(elapsed, sound_.length)
                                     : std::min(elapsed, sound_.length);
}

void Voice::SetLoops(bool loops) {
  if (loops == loops_ || (IsOver() && !isNew_)) return;
  origin_ = Clock::RealTime() - Position();
  loops_ = loops;
  if (channel_) channel_->loops = loops;
}

void Voice::Send(float gain) {
  // A new sound is heard from its start, however long the frame that played it has taken.
  const double from = std::exchange(isNew_, false) ? from_ : Position();
  if (channel_) {
    channel_->gain = gain;
  } else if (Audio::HasOutput()) {
    channel_ = std::make_shared<Channel>(sound_, from, gain, loops_);
    Audio::Send(channel_);
  }
}

}  // namespace tesslo
