/// How objects say what size they want, and the components that act on it. Layout runs before each
/// frame is drawn: first all widths, from the top of the tree down, then all heights.
#pragma once

#include "engine/ui/graphic.h"

namespace tesslo {

/// Along one axis. `flexible` is a weight for sharing out spare room.
struct SizeWish {
  float min = 0;
  float preferred = 0;
  float flexible = 0;
};

namespace Layout {

/// That of its layout group or else its graphic, overruled by its LayoutElement.
SizeWish WishOf(const Object& object, Axis axis);
void SetSizeAlong(Object& object, Axis axis, float size);
/// Lays out the object and all below it now.
void Update(Object& object);

}  // namespace Layout

/// Overrules what its object asks for. A negative number leaves that wish alone.
class LayoutElement : public Component {
 public:
  Vec2 minSize{-1};
  Vec2 preferredSize{-1};
  Vec2 flexibleSize{-1};
  /// The group above leaves the object where it is.
  bool ignoreLayout = false;

  TESSLO_DESCRIBE(LayoutElement, (Component), minSize, preferredSize, flexibleSize, ignoreLayout)
};

/// Gives its object the size that it prefers.
class SizeFitter : public Component {
 public:
  bool horizontal = false;
  bool vertical = false;

  TESSLO_DESCRIBE(SizeFitter, (Component), horizontal, vertical)
};

}  // namespace tesslo
