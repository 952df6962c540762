/// Lights the meshes of every camera that sees its object's layer. A camera without lights gets a
/// soft one from over the viewer's left shoulder, under which a mesh shows its plain colours.
#pragma once

#include "engine/scene/component.h"

namespace tesslo {

class Camera;
struct Lighting;

class Light : public Component {
 public:
  enum class Kind {
    /// Shines along its object's +z.
    Directional,
    /// From all sides; replaces the standard light in the shade.
    Ambient,
  };
  TESSLO_DESCRIBE_NESTED_ENUM(Kind, Directional, Ambient)

  static Lighting SeenBy(const Camera& camera);

  Kind kind = Kind::Directional;
  Color color;
  float intensity = 1;

  TESSLO_DESCRIBE(Light, (Component), kind, color, intensity)

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tesslo
