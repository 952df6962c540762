/// Shows the world on the screen or in a texture. It looks along its object's +z, whatever its
/// scale. Screen points are pixels of its target from the lower left, viewport points run from 0
/// to 1, and the z of both is the distance in front of the camera.
#pragma once

#include "engine/render/render_texture.h"
#include "engine/scene/component.h"

namespace tesslo {

class Camera : public Component {
 public:
  enum class Clear {
    Color,
    /// Draws over what the cameras of lower depth have drawn.
    Depth,
  };
  TESSLO_DESCRIBE_NESTED_ENUM(Clear, Color, Depth)

  /// The first active camera that is `isMain` and has no target texture; none without one.
  static Camera* Main();
  /// The active cameras by rising depth.
  static std::vector<Camera*> All();

  Vec2 PixelSize() const;
  /// The width and height that it sees at that distance, in world units.
  Vec2 ViewSize(float distance) const;
  Mat4 WorldToClip() const;
  /// How far in front of the camera a point lies.
  float DistanceTo(Vec3 worldPoint) const;

  Vec3 WorldToViewport(Vec3 point) const;
  Vec3 ViewportToWorld(Vec3 point) const;
  Vec3 WorldToScreen(Vec3 point) const { return WorldToViewport(point) * Vec3(PixelSize(), 1); }
  Vec3 ScreenToWorld(Vec3 point) const { return ViewportToWorld(point / Vec3(PixelSize(), 1)); }
  /// Starts on the near plane.
  Ray ScreenRay(Vec2 point) const;

  bool orthographic = true;
  /// Half the height that an orthographic camera sees.
  float orthographicSize = 3.6f;
  /// From bottom to top, in degrees.
  float fieldOfView = 60;
  /// On a target narrower than 16:9 it sees more above and below instead of less at the sides.
  bool keepDesignArea = false;
  float nearPlane = 0.3f;
  float farPlane = 1000;
  /// Cameras draw by rising depth.
  float depth = 0;
  Clear clear = Clear::Color;
  Color backgroundColor = Color::Black();
  LayerMask cullingMask = kAllLayers;
  /// None for the screen.
  std::shared_ptr<RenderTexture> targetTexture;
  bool isMain = true;
  /// The index of the display that it shows on, when it has no target texture.
  int targetDisplay = 0;

  TESSLO_DESCRIBE(Camera, (Component), orthographic, orthographicSize, fieldOfView, keepDesignArea,
                  nearPlane, farPlane, depth, clear, backgroundColor, cullingMask, targetTexture,
                  isMain, targetDisplay)

 private:
  void OnEnable() override;
  void OnDisable() override;

  Mat4 ViewToWorld() const;
  Vec3 ToView(Vec3 worldPoint) const;
};

}  // namespace tesslo
