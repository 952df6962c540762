/// The root of a piece of interface: it draws the graphics below it in tree order. On the screen
/// it sizes itself so that the design area always fits, and grows along the other axis.
#pragma once

#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/scene/screen.h"

namespace tesslo {

class Canvas : public Drawable, public DrawingRoot {
 public:
  enum class Mode {
    /// Over all cameras. Its world units are screen pixels.
    Overlay,
    /// Fills the view of `camera`, at `planeDistance`.
    Camera,
    /// Keeps the pose and size that it is given.
    World,
  };
  TESSLO_DESCRIBE_NESTED_ENUM(Mode, Overlay, Camera, World)

  Canvas();
  ~Canvas() override;

  /// Fits every canvas to its screen and lays it out. The runtime does so before drawing; call it
  /// to read sizes earlier.
  static void UpdateAll();
  /// Only the fitting, which the runtime also does before the input.
  static void FitAll();

  /// The outermost canvas, which may be this one. Its mode, camera and scale hold for all within.
  Canvas& Root() const;
  /// Pixels of its target to one canvas unit.
  float ScaleFactor() const;
  /// None in the overlay.
  Camera* EventCamera() const;
  /// Drawn and hit apart from the canvas around it.
  bool IsSeparate() const;
  /// Whether a canvas that is met within this one is drawn and hit as a part of it.
  bool Includes(const Canvas& inner) const;
  /// Active, and so is every canvas around it.
  bool IsShown() const;

  DrawOrder Order() const override;
  void Draw(DrawList& list, const Camera* camera) override;

  Mode mode = Mode::Overlay;
  /// None for the main camera.
  Ref<Camera> camera;
  float planeDistance = 10;
  /// Higher is in front, across scenes; among equals the newer.
  int order = 0;
  /// For a canvas within another: use `order` and escape the masks around it.
  bool overrideOrder = false;
  Vec2 designSize{Screen::kDesignWidth, Screen::kDesignHeight};
  /// When above zero, the scale factor, whatever the size of the target.
  float fixedScale = 0;
  /// The most that the canvas grows to along each axis, in its units; zero leaves an axis free.
  /// On a screen of another shape it then stands in the middle, and what is anchored to its edges
  /// keeps the places that it has on a screen of this shape.
  Vec2 maxSize{0};
  /// The index of the display that an overlay canvas shows on.
  int targetDisplay = 0;

  TESSLO_DESCRIBE(Canvas, (Drawable), mode, camera, planeDistance, order, overrideOrder, designSize,
                  fixedScale, maxSize, targetDisplay)

 private:
  void OnPrepare() override { Fit(); }
  void OnCreate() override;
  void OnEnable() override { Fit(); }

  Vec2 TargetSize() const;
  void Fit();
};

// Between the screen and an object's rectangle. `camera` is none for the overlay.

/// Where a screen point meets the object's plane, in its own space; none when seen edge-on.
std::optional<Vec2> ScreenToLocal(const Object& object, Vec2 point, const Camera* camera);
bool ContainsScreenPoint(const Object& object, Vec2 point, const Camera* camera);
Vec2 WorldToScreen(Vec3 worldPoint, const Camera* camera);
/// The event camera of the canvas that the object is on.
Camera* CameraOf(const Object& object);
/// Where an object on a canvas shows on the screen; none when its canvas does not.
std::optional<Rect> ScreenRectOf(const Object& object);

}  // namespace tesslo
