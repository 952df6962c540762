/// How a surface is drawn: a shader, a colour, a texture and named properties.
#pragma once

#include <map>

#include "engine/render/texture.h"

namespace tesslo {

/// All shaders multiply by the colour "_Color" and fade by the float "_Alpha". On meshes "_ZTest"
/// is a DepthTest.
enum class Shader {
  /// Blended and unlit; shows both sides and hides nothing in depth.
  Flat,
  /// The same, but adds light.
  Additive,
  /// A solid, softly lit mesh. "_Gloss" (0 to 1) gives a highlight, "_EmissionColor" a glow.
  Lit,
  /// A solid mesh in its plain colours.
  Unlit,
  /// Draws nothing, but keeps OutlineFill away from where the mesh passes "_ZTest".
  OutlineMask,
  /// The mesh in "_OutlineColor", grown by "_OutlineWidth" canvas units.
  OutlineFill,
};
TESSLO_DESCRIBE_ENUM(Shader, Flat, Additive, Lit, Unlit, OutlineMask, OutlineFill)

enum class DepthTest { Never = 1, Visible = 4, Hidden = 5, Always = 8 };

/// Lower queues are drawn first.
namespace DrawQueue {
constexpr int kSolid = 2000;
constexpr int kBlended = 3000;
constexpr int kOutlineMask = 3100;
constexpr int kOutlineFill = 3110;
/// From here on, nothing of a lower queue hides it, however near.
constexpr int kOnTop = 4000;
}  // namespace DrawQueue

class Material : public Asset {
 public:
  static constexpr std::string_view kAssetType = "Material";

  /// One to change without touching the others that share this.
  std::shared_ptr<Material> Copy() const;

  /// `queue`, or the shader's own.
  int Queue() const;
  /// `color`, times "_Color", faded by "_Alpha".
  Color Tint() const;
  float GetFloat(std::string_view property, float fallback = 0) const;
  Color GetColor(std::string_view property, Color fallback = Color::White()) const;

  Shader shader = Shader::Flat;
  Color color;
  /// Used where what is drawn brings no texture of its own.
  std::shared_ptr<Texture> texture;
  Vec2 textureOffset{0};
  Vec2 textureScale{1};
  /// Negative for the shader's own.
  int queue = -1;
  std::map<std::string, float, std::less<>> floats;
  std::map<std::string, Color, std::less<>> colors;

  TESSLO_DESCRIBE(Material, (), shader, color, texture, textureOffset, textureScale, queue, floats,
                  colors)
};

}  // namespace tesslo
