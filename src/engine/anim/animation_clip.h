/// Keyframes for the properties of some objects, and calls at given moments. docs/animation.md
/// describes how to write them.
#pragma once

#include "engine/anim/ease.h"
#include "engine/assets/asset.h"
#include "engine/core/math.h"

namespace tesslo {

struct AnimationTrack {
  /// One number in a key fills every place of the value.
  Vec4 Sample(float time) const;

  /// A path below the animator, or the name of any descendant; empty for its own object.
  std::string path;
  /// "position", "rotation", "scale", "size", "active", "Class.field" or "Class.enabled"; a vector
  /// or colour may end in one place: "scale.y", "Image.color.a".
  std::string property;
  /// Each key is a time in seconds and then the value.
  std::vector<std::vector<float>> keys;
  Ease ease = Ease::InOutSine;
  /// The eases of the first stretches between keys, where they differ from `ease`.
  std::vector<Ease> eases;
  /// The value is added to the property's resting value; a scale multiplies it.
  bool relative = false;

  TESSLO_DESCRIBE(AnimationTrack, (), path, property, keys, ease, eases, relative)
};

/// Calls a method on the components of the animator's object.
struct ClipEvent {
  float time = 0;
  std::string method;
  /// The argument, if not empty.
  std::string text;
  /// The argument of an event placed from code.
  RefBase object;

  TESSLO_DESCRIBE(ClipEvent, (), time, method, text)
};

class AnimationClip : public Asset {
 public:
  static constexpr std::string_view kAssetType = "AnimationClip";

  void Check() const override;
  /// `length`, or when that is 0 the time of the last key or event.
  float Length() const;

  float length = 0;
  bool loop = false;
  float frameRate = 30;
  std::vector<AnimationTrack> tracks;
  std::vector<ClipEvent> events;

  TESSLO_DESCRIBE(AnimationClip, (), length, loop, frameRate, tracks, events)
};

}  // namespace tesslo
