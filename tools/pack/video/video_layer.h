/// A picture or a group in a video, and how it moves.
#pragma once

#include <array>

#include "engine/anim/ease.h"
#include "tools/pack/pictures/drawing.h"

namespace tesslo {

struct VideoLayer {
  /// What keys can change. Position is from the parent's pivot, y up; scale has two axes.
  enum Property { Position, Scale, Rotation, Alpha, PropertyCount };

  struct Key {
    double time = 0;
    Vec2 value{0};
    /// Of the way here from the key before.
    Ease ease = Ease::InOutSine;
  };

  static VideoLayer Read(const SourceNode& node, const SourceFile& file, const PictureSet& set);

  /// Times count from `start`.
  Vec2 ValueAt(Property property, double time) const;
  /// The largest scale that any key reaches.
  float LargestScale() const;

  /// None for a group.
  std::optional<Drawing> drawing;
  /// When it is shown, in its parent's time.
  double start = 0;
  double end = 0;
  /// Its keys repeat after this long; 0 when they do not.
  double period = 0;
  /// In time order, never empty.
  std::array<std::vector<Key>, PropertyCount> keys;
  std::vector<VideoLayer> layers;
};

inline constexpr double kLongestVideoSeconds = 600;

}  // namespace tesslo
