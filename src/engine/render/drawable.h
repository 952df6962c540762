/// The base of every component that draws, in the world or in the overlay. While it is active the
/// renderer asks it, each frame after the late update, where it belongs and what it shows.
#pragma once

#include "engine/render/draw_list.h"
#include "engine/scene/component.h"

namespace tesslo {

class Camera;

/// Drawn by rising queue, then rising order, then from far to near, then oldest first.
struct DrawOrder {
  enum class Space {
    /// Seen by the cameras whose culling mask has the object's layer.
    World,
    /// Drawn once, after all cameras, in screen pixels.
    Overlay,
    /// Not drawn in this frame, or drawn by another.
    None,
  };

  Space space = Space::World;
  int queue = DrawQueue::kBlended;
  int order = 0;
  /// When set, only this camera draws it, whatever its culling mask.
  const Camera* camera = nullptr;
};

class Drawable : public Component {
 public:
  Drawable();
  ~Drawable() override;

  /// Active or not, oldest first.
  static const std::vector<Drawable*>& All();

  virtual DrawOrder Order() const = 0;
  /// Called for each camera that sees it; `camera` is none in the overlay.
  virtual void Draw(DrawList& list, const Camera* camera) = 0;

  /// For one that is drawn in several coats, each at its own place in the order.
  virtual int CoatCount() const { return 1; }
  virtual DrawOrder CoatOrder(int) const { return Order(); }
  virtual void DrawCoat(int, DrawList& list, const Camera* camera) { Draw(list, camera); }

  TESSLO_DESCRIBE(Drawable, (Component))
};

/// Marks a drawable that draws what lies below it itself, in its own pass, as a canvas draws its
/// widgets. A particle system below one leaves its drawing to it.
class DrawingRoot {
 public:
  virtual ~DrawingRoot() = default;
};

}  // namespace tesslo
