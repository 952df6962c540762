/*
 * Outlines, letter spacing and shadows are checked by what they leave behind: materials on a
 * renderer, vertices in a text's mesh, and objects below their owner. Each scene is written as
 * text and shown, after which a test changes a component and compares the result. Outline modes
 * and the shadow switch are given frames to take effect, so those tests step frames between the
 * change and the check.
 */
#include "shell/widgets/effects.h"
#include "engine/render/mesh_geometry.h"
#include "engine/scene/template.h"
#include "engine/ui/text.h"
#include "tests/support/engine_test.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using Effects = EngineTest;

TEST(SmoothNormals, VerticesAtOnePlaceShareTheMeanOfTheirNormals) {
  const std::vector<MeshVertex> corner = {
      {.position = {1, 1, 1}, .normal = {1, 0, 0}},
      {.position = {1, 1, 1}, .normal = {0, 1, 0}},
      {.position = {1, 1, 1}, .normal = {0, 0, 1}},
      {.position = {0, 0, 0}, .normal = {0, -1, 0}},
  };
  // The sum of the three axis normals is (1, 1, 1), which normalizes to about 0.577 on each axis.
  // The fourth vertex has its place to itself and must keep its normal exactly.
  const std::vector<Vec3> normals = SmoothNormals(corner);
  const Vec3 mean = glm::normalize(Vec3(1));
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(glm::distance(normals[i], mean), 0, 1e-6);
  EXPECT_EQ(normals[3], Vec3(0, -1, 0));
}

TEST_F(Effects, TheOutlineFollowsItsModeOnTheNextFrameAndSharesAMeshOnce) {
  ShowScene(R"(
- name: First
  MeshRenderer: {mesh: {parts: [{shape: Box}]}}
  OutlineModel: {outlineWidth: 5}
- name: Second
  active: false
  MeshRenderer: {}
  OutlineModel: {}
)");
  auto& outline = Named("First").Require<OutlineModel>();
  auto& renderer = Named("First").Require<MeshRenderer>();
  // The outline adds a mask material and a fill material to the renderer.
  ASSERT_EQ(renderer.extraMaterials.size(), 2u);
  // Both outlines grow along the smoothed normals of the one mesh that they share, worked out once
  // and kept however often the two are drawn.
  Object& second = Named("Second");
  // The mesh is handed over while Second is inactive, so it is already in place when activation
  // starts the outline.
  second.Require<MeshRenderer>().mesh = renderer.mesh;
  second.SetActive(true);
  EXPECT_TRUE(OutlineModel::RegisteredMeshes().contains(renderer.mesh.get()));
  const std::shared_ptr<const MeshGeometry> geometry = renderer.mesh->Geometry();
  EXPECT_EQ(geometry->smoothNormals.size(), geometry->vertices.size());
  outline.SetOutlineMode(OutlineModel::Mode::SilhouetteOnly);
  // The setter alone changes no material: the width is still 5 here and reaches 0 only after the
  // frames below.
  EXPECT_EQ(outline.FillMaterial().GetFloat("_OutlineWidth"), 5);
  StepFrames(2);
  // These compare pointers, not contents, so a geometry that was rebuilt with equal vertices would
  // fail.
  EXPECT_EQ(renderer.mesh->Geometry(), geometry);
  EXPECT_EQ(second.Require<MeshRenderer>().mesh->Geometry(), geometry);
  EXPECT_EQ(outline.MaskMaterial().GetFloat("_ZTest"), 4);
  EXPECT_EQ(outline.FillMaterial().GetFloat("_ZTest"), 5);
  EXPECT_EQ(outline.FillMaterial().GetFloat("_OutlineWidth"), 0);
  // Switching the object off must take both materials back out, or the renderer would go on
  // drawing the outline.
  Named("First").SetActive(false);
  EXPECT_TRUE(renderer.extraMaterials.empty());
}

TEST_F(Effects, TheTextOutlineDrawsItsCopiesUnderTheTextFromStraightUpClockwise) {
  ShowScene(R"(
- name: Screen
  Canvas: {}
  children:
    - {name: Word, size: [300, 80], Text: {text: "A"}, UITextOutline: {outLineLevel: 2, outlineSize: 2}}
)");
  auto& text = Named("Word").Require<Text>();
  const std::vector<DrawVertex> mesh = text.Mesh();
  // One letter gives 6 vertices times 9 copies, 54 in all.
  ASSERT_EQ(mesh.size(), 6u * 9);
  // Six vertices a character: eight copies of the outline, then the character itself.
  const auto quad = [&](size_t copy) -> const DrawVertex& { return mesh[copy * 6]; };
  // The letter itself comes last, at index 8, so that it is drawn over its outline.
  const Vec3 original = quad(8).position;
  EXPECT_NEAR(mesh[0].position.y - original.y, 2, 1e-4) << "the first copy is straight up";
  EXPECT_NEAR(mesh[0].position.x - original.x, 0, 1e-4);
  // Eight copies stand 45 degrees apart, so index 2 is 90 degrees clockwise from straight up, and
  // the outline size of 2 is its distance to the right.
  EXPECT_NEAR(quad(2).position.x - original.x, 2, 1e-4) << "the third is to the right";
}

TEST_F(Effects, SpacingMovesEachLetterByItsPlaceInItsLine) {
  ShowScene(R"(
- name: Screen
  Canvas: {}
  children:
    - {name: Plain, size: [600, 200], Text: {text: "abc\nde", fontSize: 40, alignment: UpperLeft}}
    - {name: Spaced, size: [600, 200], Text: {text: "abc\nde", fontSize: 40, alignment: UpperLeft}, TextSpacing: {fontSpacing: 10}}
    - {name: RightPlain, size: [600, 200], Text: {text: "abc", fontSize: 40, alignment: UpperRight}}
    - {name: Right, size: [600, 200], Text: {text: "abc", fontSize: 40, alignment: UpperRight}, TextSpacing: {fontSpacing: 10}}
)");
  const std::vector<DrawVertex> plain = Named("Plain").Require<Text>().Mesh();
  const std::vector<DrawVertex> spaced = Named("Spaced").Require<Text>().Mesh();
  ASSERT_EQ(plain.size(), spaced.size());
  // Only the first vertex of every group of six is compared, which gives one shift for each
  // letter. The line break adds no entry, so "abc\nde" yields five.
  const auto shifts = [](std::string_view from, std::string_view to) {
    const std::vector<DrawVertex> before = Named(from).Require<Text>().Mesh();
    const std::vector<DrawVertex> after = Named(to).Require<Text>().Mesh();
    std::vector<float> moved;
    for (size_t v = 0; v < std::min(before.size(), after.size()); v += 6) {
      moved.push_back(after[v].position.x - before[v].position.x);
    }
    return moved;
  };
  // A spacing of 10 at font size 40 moves each letter by 4 more than the one before it, as 10 * 40
  // / 100 = 4. The count begins again at 0 on the second line.
  EXPECT_THAT(shifts("Plain", "Spaced"), ElementsAre(0, 4, 8, 0, 4));
  // Right-aligned text keeps its last letter at the edge and pushes the earlier ones left, by 8
  // and by 4.
  EXPECT_THAT(shifts("RightPlain", "Right"), ElementsAre(-8, -4, 0));
  // A spacing of zero must bring back the plain positions, so the shifts may not pile up on a mesh
  // that was already moved.
  Named("Spaced").Require<TextSpacing>().SetSpacing(0);
  EXPECT_THAT(shifts("Plain", "Spaced"), ElementsAre(0, 0, 0, 0, 0));
}

TEST_F(Effects, AShadowFollowsItsSwitchAndFadesOnlyWithAMaterialOfItsOwn) {
  // The template has to be added before the scene is shown, because the shadow is expected to
  // exist as soon as showing ends.
  AddTemplate("Helper/Shadow", R"(
children:
  - name: Blob
    MeshRenderer: {mesh: {parts: [{shape: Cylinder}]}, material: {shader: Flat}}
    ShaderFloatAccessor: {propertyName: _Alpha}
)");
  ShowScene(R"(
- {name: Shared, ShadowCreator: {shadowPos: [0, -1, 0]}}
- {name: Own, ShadowCreator: {newMaterial: true}}
)");
  auto& shared = Named("Shared").Require<ShadowCreator>();
  ASSERT_NE(shared.ShadowObject(), nullptr);
  EXPECT_EQ(shared.ShadowObject()->LocalPosition(), Vec3(0, -1, 0));
  shared.SetAlpha(0.2f);
  EXPECT_EQ(shared.alpha, 1) << "without a material of its own, nothing changes";
  shared.SetUseShadow(false);
  // The switch is followed on a frame, so the shadow is looked for only after one step.
  StepFrames(1);
  EXPECT_EQ(shared.ShadowObject(), nullptr);
  // Setting a size while the shadow is off must not bring it back.
  shared.SetShadowSize(Vec3(2));
  EXPECT_EQ(shared.ShadowObject(), nullptr);

  auto& own = Named("Own").Require<ShadowCreator>();
  own.SetAlpha(0.25f);
  // With newMaterial set, the fade reaches the renderer's material through the accessor on the
  // blob.
  const auto& blob = own.ShadowObject()->FindBelow<MeshRenderer>()->material;
  EXPECT_EQ(blob->GetFloat("_Alpha"), 0.25f);
  Object& model = Object::Create("Model");
  model.SetLocalPosition({1, 2, 3});
  // The model's local position becomes the shadow's offset.
  own.SetTransformData(model);
  EXPECT_EQ(own.shadowPos, Vec3(1, 2, 3));
}

}  // namespace
}  // namespace tesslo
