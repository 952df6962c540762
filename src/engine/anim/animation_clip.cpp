/*
 * Checks clips and works out the value of a track at a given time. Sample and Length take the
 * first and last key without testing for them, so they depend on Check having rejected empty
 * tracks. Check also bounds the length of each key, which keeps ValueOf inside its four floats.
 */
#include "engine/anim/animation_clip.h"

#include <stdexcept>

#include "engine/anim/animated_property.h"

namespace tesslo {
namespace {

Vec4 ValueOf(const std::vector<float>& key) {
  if (key.size() == 2) return Vec4(key[1]);
  Vec4 value(0);
  std::copy(key.begin() + 1, key.end(), &value.x);
  return value;
}

void CheckTrack(const AnimationTrack& track) {
  const size_t places = PropertyName::Parse(track.property).PlaceCount();
  const auto fail = [&](const std::string& reason) {
    throw std::runtime_error("the track " + track.path + ' ' + track.property + ' ' + reason);
  };
  if (track.keys.empty()) fail("has no keys");
  float lastTime = 0;
  for (const std::vector<float>& key : track.keys) {
    if (key.size() < 2 || key.size() > places + 1) fail("has a key of the wrong length");
    // The first key is compared with 0, so negative times fail. Equal times pass and make a jump,
    // where Sample uses the later key.
    if (key[0] < std::exchange(lastTime, key[0])) fail("has keys out of order");
  }
}

}  // namespace

Vec4 AnimationTrack::Sample(float time) const {
  const auto next = std::ranges::find_if(keys, [time](const auto& key) { return key[0] > time; });
  if (next == keys.begin()) return ValueOf(keys.front());
  if (next == keys.end()) return ValueOf(keys.back());
  const size_t stretch = next - keys.begin() - 1;
  // With keys at 0, 1 and 3 seconds, time 2 lies in stretch 1 at progress 0.5. The two times
  // always differ, since one is at most `time` and the other is above it.
  const float progress = InverseLerp(next[-1][0], next[0][0], time);
  return LerpUnclamped(ValueOf(next[-1]), ValueOf(*next),
                       Eased(stretch < eases.size() ? eases[stretch] : ease, progress));
}

void AnimationClip::Check() const { std::ranges::for_each(tracks, CheckTrack); }

float AnimationClip::Length() const {
  if (length > 0) return length;
  float last = 0;
  // Keys are in order, so the last one is the latest of its track.
  for (const AnimationTrack& track : tracks) last = std::max(last, track.keys.back()[0]);
  for (const ClipEvent& event : events) last = std::max(last, event.time);
  return last;
}

}  // namespace tesslo
