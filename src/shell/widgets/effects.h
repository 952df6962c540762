/// Looks that scene designers attach to models and to UI: outlines, blob shadows, a material float
/// to fade, a scrolling texture, letter spacing and an invisible touch area.
#pragma once

#include <set>

#include "engine/render/mesh_renderer.h"
#include "engine/ui/shadow.h"

namespace tesslo {

/// One normal a vertex: each the mean of those of the vertices at exactly the same place, so that
/// an outline grown along them does not crack at hard edges.
std::vector<Vec3> SmoothNormals(const std::vector<MeshVertex>& vertices);

namespace Common {

/// An outline and silhouette around the meshes of its object and below, drawn by two materials
/// that it adds to them while it is enabled.
class OutlineModel : public Component {
 public:
  enum class Mode {
    OutlineAll,
    OutlineVisible,
    OutlineHidden,
    OutlineAndSilhouette,
    SilhouetteOnly
  };
  TESSLO_DESCRIBE_NESTED_ENUM(Mode, OutlineAll, OutlineVisible, OutlineHidden, OutlineAndSilhouette,
                              SilhouetteOnly)

  /// The meshes whose smoothed normals are known, for the whole process.
  static const std::set<const Mesh*>& RegisteredMeshes();

  void SetOutlineMode(Mode mode);
  void SetOutlineColor(Color color);
  void SetOutlineWidth(float width);
  /// The material properties, as the mode has them.
  void UpdateMaterialProperties();
  /// Remembers the smoothed normals of the meshes below, for a build that should not work them out.
  void Bake();

  const Material& MaskMaterial() const { return *outlineMaskMaterial_; }
  const Material& FillMaterial() const { return *outlineFillMaterial_; }

  Mode outlineMode = Mode::OutlineAll;
  Color outlineColor = Color::White();
  float outlineWidth = 2;
  bool precomputeOutline = false;
  std::vector<std::shared_ptr<Mesh>> bakeKeys;
  std::vector<std::vector<Vec3>> bakeValues;

  TESSLO_DESCRIBE(OutlineModel, (Component), outlineMode, outlineColor, outlineWidth,
                  precomputeOutline, SetOutlineWidth)

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void LoadSmoothNormals();
  std::vector<MeshRenderer*> Renderers() const;

  std::vector<Ref<MeshRenderer>> renderers_;
  std::shared_ptr<Material> outlineMaskMaterial_;
  std::shared_ptr<Material> outlineFillMaterial_;
  bool needsUpdate_ = false;
};

}  // namespace Common

using Common::OutlineModel;

namespace VeskUI {

/// A soft outline round UI text: copies of the glyphs in the effect colour, round a circle, under
/// the text.
class UITextOutline : public Shadow {
 public:
  static constexpr int LevelStep = 4;
  static constexpr float AngleOfCircle = 360.0f;

  void ModifyMesh(VertexStream& vertices) override;
  void AddInputs(Fingerprint& inputs) const override;

  float outlineSize = 1;
  /// Four copies a level.
  int outLineLevel = 1;

  TESSLO_DESCRIBE(UITextOutline, (Shadow), outlineSize, outLineLevel)
};

}  // namespace VeskUI

using VeskUI::UITextOutline;

/// A blob shadow under its object, or under the figure that a CharacterLoader built there.
class ShadowCreator : public Component {
 public:
  void ResetShadow() { useShadow ? ShowShadow() : HideShadow(); }
  void ShowShadow();
  void HideShadow();
  /// Only a shadow with a material of its own fades.
  void SetAlpha(float value);
  /// Takes the place, turn and size of `tr`, and its material's alpha; moves nothing yet.
  void SetTransformData(const Object& tr);

  void SetUseShadow(bool value);
  void SetShadowPos(Vec3 value);
  void SetShadowRot(Vec3 value);
  void SetShadowSize(Vec3 value);
  Object* ShadowObject() const { return shadow_; }

  bool useShadow = true;
  bool newMaterial = false;
  Vec3 shadowPos{0};
  Vec3 shadowRot{0};
  Vec3 shadowSize{1};
  float alpha = 1;
  static constexpr const char* shadowPath = "Helper/Shadow";

  TESSLO_DESCRIBE(ShadowCreator, (Component), useShadow, newMaterial, shadowPos, shadowRot,
                  shadowSize, alpha, SetUseShadow, SetAlpha)

 private:
  void OnStart() override { ResetShadow(); }

  Ref<Object> shadow_;
};

/// Sets one float of its renderer's own material.
class ShaderFloatAccessor : public Component {
 public:
  void Set(float value);

  std::string propertyName;

  TESSLO_DESCRIBE(ShaderFloatAccessor, (Component), propertyName, Set)

 private:
  void OnCreate() override;

  Ref<SurfaceRenderer> renderer_;
};

/// Slides a renderer's texture sideways for ever: water, clouds, a conveyor.
class UVHorizontalScroll : public Component {
 public:
  float scrollSpeed = 0.01f;
  Ref<SurfaceRenderer> mesh;

  TESSLO_DESCRIBE(UVHorizontalScroll, (Component), scrollSpeed, mesh)

 private:
  void OnUpdate() override;
};

/// Letter spacing for the text on its object, in hundredths of the font size. Left-aligned text
/// keeps its first letter in place, right-aligned text its last, centred text its middle.
class TextSpacing : public MeshEffect {
 public:
  void SetSpacing(float value) { fontSpacing = value; }
  void ModifyMesh(VertexStream& vertices) override;
  void AddInputs(Fingerprint& inputs) const override { inputs.Add(fontSpacing); }

  float fontSpacing = 0;

  TESSLO_DESCRIBE(TextSpacing, (MeshEffect), fontSpacing, SetSpacing)
};

/// Shows nothing and takes touches.
class RaycastTargetOnly : public Graphic {
 public:
  TESSLO_DESCRIBE(RaycastTargetOnly, (Graphic))
};

}  // namespace tesslo
