/// Blends clips into the objects below one root. A property is written only while a playing clip
/// moves it, and once more to put it back to rest; at other times code is free to move it.
#pragma once

#include <unordered_map>

#include "engine/anim/animated_property.h"
#include "engine/anim/animation_clip.h"

namespace tesslo {

class PoseMixer {
 public:
  struct Sample {
    const AnimationClip* clip = nullptr;
    float time = 0;
    float weight = 0;
  };

  /// Finds what the clip moves. What those properties hold now is their rest.
  void Bind(Object& root, const AnimationClip& clip);
  /// Lays one layer, the sum of its weighted samples, over the layers before it.
  void AddLayer(std::span<const Sample> samples);
  /// Writes the layers added since the last call.
  void Write();

 private:
  struct Channel {
    AnimatedProperty property;
    Vec4 rest;
    Vec4 value = rest;
    Vec4 change{0};
    /// A bit per place.
    unsigned moved = 0;
    unsigned movedBefore = 0;
  };
  struct BoundTrack {
    const AnimationTrack* track;
    size_t channel;
    unsigned places;
  };

  void Add(const BoundTrack& bound, const Sample& sample);

  std::vector<Channel> channels_;
  std::unordered_map<const AnimationClip*, std::vector<BoundTrack>> clips_;
};

}  // namespace tesslo
