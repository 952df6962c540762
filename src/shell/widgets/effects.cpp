/*
 * Changes how models and UI text look, through materials, a shadow object placed under a figure,
 * and vertices moved or copied in a text mesh. The outline's setters only mark a change, which the
 * next update writes to two materials shared by all its renderers. The shadow's setters for use,
 * place, turn and size act at once through ResetShadow, while its alpha travels through a
 * ShaderFloatAccessor found below the owner. The text effects work from their current settings
 * whenever ModifyMesh runs, and report those settings in AddInputs.
 */
#include "shell/widgets/effects.h"

#include <map>

#include "content/bundles/resources.h"
#include "engine/core/clock.h"
#include "engine/scene/template.h"
#include "engine/ui/text.h"
#include "shell/util/engine_extension.h"
#include "shell/widgets/character_loader.h"

namespace tesslo {
namespace {

constexpr const char* kMaskMaterial = "Outline_Materials/OutlineMask";
constexpr const char* kFillMaterial = "Outline_Materials/OutlineFill";
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kSpacingUnit = 100;

// Created on first use and shared by every outline. The plain pointers do not keep a mesh alive.
std::set<const Mesh*>& MeshRegistry() {
  static std::set<const Mesh*> meshes;
  return meshes;
}

// Hands out a copy, so one outline's colour, width and depth tests do not reach another that loads
// the same material. If nothing loads, a bare material with the fallback shader serves.
std::shared_ptr<Material> InstanceOf(const char* path, Shader fallback) {
  const auto material = Resources::Load<Material>(path);
  if (material) return material->Copy();
  auto made = std::make_shared<Material>();
  made->shader = fallback;
  return made;
}

/// 0 for the left alignments, a half for the centred ones, 1 for the right ones.
float AlignmentFactor(Alignment alignment) { return AlignmentFraction(alignment).x; }

}  // namespace

std::vector<Vec3> SmoothNormals(const std::vector<MeshVertex>& vertices) {
  std::vector<Vec3> normals;
  normals.reserve(vertices.size());
  std::map<std::tuple<float, float, float>, std::vector<size_t>> byPlace;
  for (size_t i = 0; i < vertices.size(); ++i) {
    normals.push_back(vertices[i].normal);
    const Vec3 p = vertices[i].position;
    // Positions are matched by exact value: vertices that differ by the smallest rounding fall
    // into separate groups and are not averaged together.
    byPlace[{p.x, p.y, p.z}].push_back(i);
  }
  for (const auto& [place, group] : byPlace) {
    if (group.size() < 2) continue;
    Vec3 sum(0);
    for (const size_t i : group) sum += vertices[i].normal;
    // Normals (1, 0, 0) and (0, 1, 0) become about (0.71, 0.71, 0). Opposite normals sum to zero,
    // which is kept as it is because normalising it would divide by zero.
    const Vec3 mean = glm::length(sum) > 0 ? glm::normalize(sum) : sum;
    for (const size_t i : group) normals[i] = mean;
  }
  return normals;
}

namespace Common {

const std::set<const Mesh*>& OutlineModel::RegisteredMeshes() { return MeshRegistry(); }

void OutlineModel::SetOutlineMode(Mode mode) {
  outlineMode = mode;
  // Several changes before an update cost one write of the materials. Code that assigns the public
  // fields directly does not set this mark.
  needsUpdate_ = true;
}

void OutlineModel::SetOutlineColor(Color color) {
  outlineColor = color;
  needsUpdate_ = true;
}

void OutlineModel::SetOutlineWidth(float width) {
  outlineWidth = width;
  needsUpdate_ = true;
}

std::vector<MeshRenderer*> OutlineModel::Renderers() const {
  std::vector<MeshRenderer*> found = Owner().AllBelow<MeshRenderer>();
  // The object's own renderer goes first if the search did not already report it; the check keeps
  // it from being listed, and so outlined, twice.
  if (auto* own = Owner().Get<MeshRenderer>();
      own && std::ranges::find(found, own) == found.end()) {
    found.insert(found.begin(), own);
  }
  return found;
}

void OutlineModel::OnCreate() {
  // The list is taken once, here. Renderers added below the object later do not get the outline.
  for (MeshRenderer* renderer : Renderers()) renderers_.emplace_back(renderer);
  outlineMaskMaterial_ = InstanceOf(kMaskMaterial, Shader::OutlineMask);
  outlineFillMaterial_ = InstanceOf(kFillMaterial, Shader::OutlineFill);
  LoadSmoothNormals();
  needsUpdate_ = true;
}

void OutlineModel::OnEnable() {
  for (const Ref<MeshRenderer>& renderer : renderers_) {
    if (!renderer) continue;
    // All the renderers receive the same two material objects, so one change to a property reaches
    // them all. OnCreate must have made them by now.
    renderer->extraMaterials.push_back(outlineMaskMaterial_);
    renderer->extraMaterials.push_back(outlineFillMaterial_);
  }
}

void OutlineModel::OnDisable() {
  for (const Ref<MeshRenderer>& renderer : renderers_) {
    if (!renderer) continue;
    // Removal compares pointers, so only this outline's materials go and those of another outline
    // on the same renderer stay.
    std::erase(renderer->extraMaterials, outlineMaskMaterial_);
    std::erase(renderer->extraMaterials, outlineFillMaterial_);
  }
}

void OutlineModel::OnUpdate() {
  if (std::exchange(needsUpdate_, false)) UpdateMaterialProperties();
}

void OutlineModel::UpdateMaterialProperties() {
  outlineFillMaterial_->colors["_OutlineColor"] = outlineColor;
  struct Depths {
    DepthTest mask;
    DepthTest fill;
    bool hasWidth;
  };
  using enum DepthTest;
  // Each row holds the mask's depth test, the fill's depth test and whether the width applies.
  // OutlineVisible, for example, masks everywhere and fills only where visible; SilhouetteOnly
  // writes width 0 but leaves outlineWidth itself unchanged.
  static const std::map<Mode, Depths> kByMode = {
      {Mode::OutlineAll, {Always, Always, true}},
      {Mode::OutlineVisible, {Always, Visible, true}},
      {Mode::OutlineHidden, {Always, Hidden, true}},
      {Mode::OutlineAndSilhouette, {Visible, Always, true}},
      {Mode::SilhouetteOnly, {Visible, Hidden, false}},
  };
  const auto depths = kByMode.find(outlineMode);
  if (depths == kByMode.end()) return;
  outlineMaskMaterial_->floats["_ZTest"] = static_cast<float>(depths->second.mask);
  outlineFillMaterial_->floats["_ZTest"] = static_cast<float>(depths->second.fill);
  outlineFillMaterial_->floats["_OutlineWidth"] = depths->second.hasWidth ? outlineWidth : 0;
}

void OutlineModel::LoadSmoothNormals() {
  // The renderer's geometry of a mesh carries the smoothed normals that the fill grows along, and
  // works them out once for every user of the mesh; the registry only tells which meshes have one.
  for (const Ref<MeshRenderer>& renderer : renderers_) {
    if (renderer && renderer->mesh) MeshRegistry().insert(renderer->mesh.get());
  }
}

void OutlineModel::Bake() {
  std::set<const Mesh*> seen;
  for (MeshRenderer* renderer : Renderers()) {
    // A mesh shared by several renderers is baked once. Keys and values are appended together, so
    // equal indices belong together.
    if (!renderer->mesh || !seen.insert(renderer->mesh.get()).second) continue;
    bakeKeys.push_back(renderer->mesh);
    bakeValues.push_back(SmoothNormals(renderer->mesh->vertices));
  }
}

}  // namespace Common

namespace VeskUI {

void UITextOutline::ModifyMesh(VertexStream& vertices) {
  if (!IsActive() || outLineLevel <= 0) return;
  const int count = outLineLevel * LevelStep;
  std::vector<Vec2> offsets;
  for (int i = 0; i < count; ++i) {
    const float angle = AngleOfCircle / static_cast<float>(count) * static_cast<float>(i);
    const float radians = angle * kRadiansPerDegree;
    // Sine goes to x and cosine to y, so the first copy lies straight up. Level 1 with size 1
    // gives (0, 1), (1, 0), (0, -1) and (-1, 0); level 2 gives eight copies 45 degrees apart.
    offsets.emplace_back(std::sin(radians) * outlineSize, std::cos(radians) * outlineSize);
  }
  PrependCopies(vertices, offsets);
}

void UITextOutline::AddInputs(Fingerprint& inputs) const {
  Shadow::AddInputs(inputs);
  // Both values shape the copies, so they join what the base class adds. A new setting that
  // ModifyMesh reads belongs here too.
  inputs.Add(outlineSize, outLineLevel);
}

}  // namespace VeskUI

void ShadowCreator::ShowShadow() {
  Object* parent = &Owner();
  // Beside a CharacterLoader the first child is taken as the figure, and the shadow hangs from it
  // so as to move with it.
  if (Owner().Get<CharacterLoader>() && Owner().ChildCount() > 0) parent = &Owner().Child(0);
  // An existing shadow is reused and only placed anew. A template that does not load leaves no
  // shadow, and nothing is logged.
  if (!shadow_) {
    const auto shadowTemplate = Resources::Load<Template>(shadowPath);
    if (!shadowTemplate) return;
    // It shows to the cameras that see what it lies under.
    shadow_ = &shadowTemplate->Instantiate(
        parent, [&](Object& root) { SetLayerOfTree(root, parent->layer); });
    if (newMaterial) {
      if (auto* renderer = shadow_->FindBelow<MeshRenderer>(Search::All)) renderer->OwnMaterial();
    }
  }
  shadow_->SetLocalPosition(shadowPos);
  shadow_->SetLocalEuler(shadowRot);
  shadow_->SetLocalScale(shadowSize);
  SetAlpha(alpha);
}

void ShadowCreator::HideShadow() {
  if (shadow_) shadow_->Destroy();
  // Clearing the reference makes the next ShowShadow build a new object.
  shadow_ = nullptr;
}

void ShadowCreator::SetAlpha(float value) {
  // Without a material of its own the shadow ignores the call entirely: even the alpha field keeps
  // its old value.
  if (!newMaterial) return;
  alpha = value;
  if (auto* accessor = Owner().FindBelow<ShaderFloatAccessor>(Search::All)) accessor->Set(value);
}

void ShadowCreator::SetTransformData(const Object& tr) {
  shadowPos = tr.LocalPosition();
  shadowRot = tr.LocalEuler();
  shadowSize = tr.LocalScale();
  if (const auto* renderer = tr.Get<MeshRenderer>(); renderer && renderer->material) {
    // The present alpha is passed as the default for a material without that float.
    alpha = renderer->material->GetFloat("_Alpha", alpha);
  }
}

void ShadowCreator::SetUseShadow(bool value) {
  useShadow = value;
  // The position, rotation and size setters take this route too, so with useShadow off they store
  // the value and show nothing.
  ResetShadow();
}

void ShadowCreator::SetShadowPos(Vec3 value) {
  shadowPos = value;
  ResetShadow();
}

void ShadowCreator::SetShadowRot(Vec3 value) {
  shadowRot = value;
  ResetShadow();
}

void ShadowCreator::SetShadowSize(Vec3 value) {
  shadowSize = value;
  ResetShadow();
}

void ShaderFloatAccessor::OnCreate() { renderer_ = Owner().Get<SurfaceRenderer>(); }

void ShaderFloatAccessor::Set(float value) {
  // Looks again in case Set is called before OnCreate has found a renderer. With none at all, the
  // value is dropped.
  if (!renderer_) renderer_ = Owner().Get<SurfaceRenderer>();
  if (renderer_) renderer_->OwnMaterial().floats[propertyName] = value;
}

void UVHorizontalScroll::OnUpdate() {
  if (!mesh) return;
  // The offset is worked out from the clock and not added up frame by frame, so the frame rate
  // does not affect it and equal speeds stay in step. Speed 0.01 at clock 50 gives 0.5.
  mesh->OwnMaterial().textureOffset = {scrollSpeed * static_cast<float>(Clock::Now()), 0};
}

void TextSpacing::ModifyMesh(VertexStream& vertices) {
  auto* text = Owner().Get<Text>();
  if (!IsActive() || !text || fontSpacing == 0) return;
  const TextLayout& layout = text->CurrentLayout();
  // Spacing 10 at font size 40 moves each letter 4 units further than the one before.
  const float letter = fontSpacing * layout.fontSize / kSpacingUnit;
  const float factor = AlignmentFactor(text->alignment);
  constexpr size_t kPerGlyph = GlyphMesh::kVerticesPerGlyph;
  for (size_t g = 0; g < layout.glyphs.size(); ++g) {
    // The stream may hold fewer vertices than the layout has glyphs; stopping here keeps the
    // writes below inside it.
    if ((g + 1) * kPerGlyph > vertices.size()) return;
    // Shifts count characters within the line and not glyphs, so a character that has no glyph
    // still takes up its spacing.
    const int character = layout.glyphs[g].character;
    const int line = layout.characters.at(character).line;
    const int first = layout.lines.at(line).firstCharacter;
    const bool isLast = line + 1 >= static_cast<int>(layout.lines.size());
    const int next =
        isLast ? static_cast<int>(layout.characters.size()) : layout.lines[line + 1].firstCharacter;
    // A line break belongs to the line it ends.
    const int length = std::max(next - first - (isLast ? 0 : 1), 1);
    // The second term takes back the line's total growth according to alignment. Three letters
    // with a step of 4 shift by 0, 4, 8 when left-aligned, by -4, 0, 4 when centred and by -8, -4,
    // 0 when right-aligned.
    const float shift = letter * static_cast<float>(character - first) -
                        static_cast<float>(length - 1) * letter * factor;
    for (size_t v = g * kPerGlyph; v < (g + 1) * kPerGlyph; ++v) vertices[v].position.x += shift;
  }
}

}  // namespace tesslo
