/*
 * Builds meshes and small scenes, then checks them as geometry, as pixels and as shaded vertices.
 * The shape test looks at MeshGeometry alone. The scene tests append entries to kEye, capture the
 * screen and compare colours or bounding rectangles, at ten pixels to the unit with the origin at
 * (100, 50) and y upwards. Shading kept from frame to frame is checked against a fresh start in
 * two ways: a whole picture after Renderer::Close(), and corner by corner against a new
 * MeshShader. The last test watches a scene change behind a fade.
 */
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_geometry.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shader.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/screen_fade.h"
#include "tests/engine/render/render_test.h"

namespace tesslo {
namespace {

using Meshes = RenderTest;
using enum MeshPart::Shape;

// Begins with a line break and four spaces, so that entries appended at the same indent join the
// camera in one list.
const std::string kEye =
    "\n    - {name: Eye, position: [0, 0, -10], Camera: {orthographicSize: 5}}";

// Adds up signed tetrahedra between the origin and each triangle. The last two corners are swapped
// in the cross product, so that faces wound the engine's outward way count as positive and a shape
// turned inside out gives a negative sum. For a closed surface the result doesn't depend on where
// the origin lies.
float Volume(const MeshGeometry& mesh) {
  float volume = 0;
  const auto at = [&](size_t i) { return mesh.vertices[mesh.indices[i]].position; };
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    volume += glm::dot(at(i), glm::cross(at(i + 2), at(i + 1))) / 6;
  }
  return volume;
}

TEST_F(Meshes, EveryShapeIsClosedFacesOutwardsAndHasItsVolume) {
  // A square of 2 by 2 without its upper right quarter: an area of 3, concave at (1, 1).
  const std::vector<Vec2> ell{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
  // Sizes are whole extents, not radii. The sphere has radii 1, 2 and 3, so 4/3 * pi * 6 = 8 * pi.
  // The capsule is a cylinder of height 2 between two half balls of radius 1: 2 * pi + 4/3 * pi.
  // The torus has a tube of radius 1 running at radius 2 from the middle: 2 * pi * pi * 2.
  // Rounding by 0.1 takes about 0.05 off the box of 8.
  const std::pair<MeshPart, float> cases[] = {
      {{Box, {1, 2, 3}}, 6},
      {{.shape = Box, .size = {2, 2, 2}, .radius = 0.1f}, 7.95f},
      {{Sphere, {2, 4, 6}}, 8 * kPi},
      {{Capsule, {2, 4, 2}}, 10 * kPi / 3},
      {{Cylinder, {2, 3, 2}}, 3 * kPi},
      {{Cone, {2, 3, 2}}, kPi},
      {{Torus, {6, 2, 6}}, 4 * kPi * kPi},
      {{.shape = Extrusion, .outline = ell}, 3},
      {{.shape = Extrusion, .radius = 0.05f, .outline = ell}, 3}};
  for (const auto& [part, volume] : cases) {
    SCOPED_TRACE(EnumName(part.shape));

    Mesh mesh;
    mesh.parts = {part};
    // Flat facets only approximate round shapes, hence the margin of two percent, such as 0.12 for
    // the box of 6.
    EXPECT_NEAR(Volume(*mesh.Geometry(500)), volume, volume / 50);
    // A small hole could hide within that margin, so closure is checked by itself: no triangle may
    // lack a neighbour at an edge.
    EXPECT_EQ(std::ranges::count(mesh.Geometry()->neighbours, MeshGeometry::kNoTriangle), 0);
  }

  Mesh faulty;
  faulty.resourcePath = "Faulty";
  // The indices name three vertices that the mesh doesn't have. It ends up empty, with an error
  // that carries its resource path.
  faulty.triangles = {0, 1, 2};
  EXPECT_TRUE(faulty.Geometry()->indices.empty());
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Faulty")));
}

TEST_F(Meshes, AreLitFromAboveWithSoftEdgesAlsoWhenMirrored) {
  ShowScene(kEye + R"(
    - {name: Ball, MeshRenderer: {mesh: {parts: [{shape: Sphere, size: 8, color: "#ff0000"}]}}})");
  // A scale of -1 reverses the winding of the triangles as seen on screen. The ball is its own
  // mirror image, so both rounds must give the same colours.
  for (const float x : {1.0f, -1.0f}) {
    Named("Ball").SetLocalScale({x, 1, 1});
    const Bitmap screen = Renderer::Capture();
    // The ball has a radius of 40 pixels. This point lies 25 above its middle and has the full
    // colour, the next lies 34 below it and is darker.
    EXPECT_THAT(screen.At(88, 75), IsColor("#ff0000"));
    EXPECT_THAT(screen.At(115, 16), IsColor("#b00000", 15));
    EXPECT_GT(CountPixels(screen, IsColor("#500000", 60)), 80);
  }
  // The scale has just changed, so one frame passes before the next is asked whether a still scene
  // counts as unchanged.
  StepFrames();
  EXPECT_FALSE(NextFrameChanges());
}

TEST_F(Meshes, NearerOnesHideOthersUnlessThoseAreOnTopOrOutlined) {
  AddAsset("White", "Texture", Checkered({"w"}).ToPng());
  AddDataAsset("Cube", "Mesh: {parts: [{size: 4}]}");
  AddDataAsset("Green", "Material: {shader: Unlit, color: '#00ff00'}");
  ShowScene(kEye + R"(
    - {name: Wall, position: [-3, 0, -5], MeshRenderer: {mesh: Cube, material: Green}}
    - {name: Cube, MeshRenderer: {mesh: Cube, material: Green}}
    - {name: Behind, position: [0, 0, 5], SpriteRenderer: {sprite: {texture: White}, size: 3}})");
  auto& cube = Named("Cube").Require<MeshRenderer>();
  cube.OwnMaterial().color = {1, 0, 0};
  // The wall covers 50 to 90 across and the cube 80 to 120, so at 85 the nearer wall hides the
  // cube. Its green also shows that OwnMaterial() recoloured the cube alone, though both were
  // given the same material.
  EXPECT_THAT(Renderer::Capture().At(85, 50), IsColor("#00ff00"));

  cube.OwnMaterial().queue = DrawQueue::kOnTop;
  EXPECT_THAT(Renderer::Capture().At(85, 50), IsColor("#ff0000"));

  cube.OwnMaterial().queue = -1;
  const auto mask = std::make_shared<Material>(), fill = std::make_shared<Material>();
  mask->shader = Shader::OutlineMask;
  fill->shader = Shader::OutlineFill;
  fill->floats = {{"_ZTest", 8}, {"_OutlineWidth", 60}};
  fill->colors = {{"_OutlineColor", {0, 0, 1}}};
  // The fill is listed before the mask, and the visible part of the cube still has to stay red.
  cube.extraMaterials = {fill, mask};
  const Bitmap outlined = Renderer::Capture();
  // At 85, where the wall hides the cube, the fill shows. At 100 the cube keeps its red and still
  // covers the white sprite behind it. Its edge is at 120, so 122 falls within the outline and 130
  // beyond it.
  EXPECT_THAT(outlined.At(85, 50), IsColor("#0000ff"));
  EXPECT_THAT(outlined.At(100, 50), IsColor("#ff0000"));
  EXPECT_THAT(outlined.At(122, 50), IsColor("#0000ff"));
  EXPECT_THAT(outlined.At(130, 50), IsColor("#000000"));
}

TEST_F(Meshes, SkinFollowsItsBonesAndSurvivesLosingOne) {
  ShowScene(kEye + R"(
    - {name: Hip, children: [{name: Knee, position: [2, 0]}]}
    - name: Skin
      rotation: [-90, 0, 0]
      SkinnedMeshRenderer:
        bones: [Hip, Knee]
        material: {shader: Flat}
        mesh:
          bones: [{position: 0}, {position: [2, 0, 0]}]
          parts: [{shape: Quad, size: [2, 1, 0], position: [3, 0, 0], bone: 1}])");
  const auto drawn = [] { return BoundsOf(Renderer::Capture(), IsColor("#ffffff")); };
  // The quad reaches from 2 to 4 units across and half a unit up and down. The Skin's own rotation
  // would turn it edge on to the camera, so this rectangle shows that the bones alone place it.
  EXPECT_EQ(drawn(), (Rect{120, 45, 20, 10}));
  Named("Knee").SetLocalEuler({0, 0, 90});
  // The quad begins at the knee, so a quarter turn stands it upright there: 1.5 to 2.5 units
  // across and 0 to 2 up.
  EXPECT_EQ(drawn(), (Rect{115, 50, 10, 20}));
  Named("Knee").Destroy();
  Named("Hip").SetLocalPosition({-5, 0, 0});
  // Without Knee the quad goes with Hip at its original offset, and the quarter turn is gone: 2 -
  // 5 = -3 units, which is pixel 70.
  EXPECT_EQ(drawn(), (Rect{70, 45, 20, 10}));
}

TEST_F(Meshes, AVertexFollowsItsBonesByTheirSharesOrTheObjectWhenItsBoneHasNoPose) {
  // A square of four vertices, each with these bone numbers and shares.
  const auto square = [](std::string_view bones, std::string_view weights) {
    std::string vertices;
    for (const char* corner : {"[1, 0, 0]", "[3, 0, 0]", "[3, 2, 0]", "[1, 2, 0]"}) {
      vertices += fmt::format("{{position: {}, bones: {}, weights: {}}}, ", corner, bones, weights);
    }
    return fmt::format("vertices: [{}], triangles: [0, 1, 2, 0, 2, 3]", vertices);
  };
  // The square starts at x = 1. Knee adds 2, giving pixel 130, and two shares of the same bone add
  // up to the same. Half of Hip and half of Knee shift it by (-1 + 2) / 2 = 0.5, giving 115. With
  // a bone number out of range, or no shares at all, it follows the Skin object, whose y of -1
  // lowers it to 40.
  const std::tuple<std::string_view, std::string_view, Rect> cases[] = {
      {"[1, 0, 0, 0]", "[1, 0, 0, 0]", {130, 50, 20, 20}},
      {"[1, 1, 0, 0]", "[0.5, 0.5, 0, 0]", {130, 50, 20, 20}},
      {"[0, 1, 0, 0]", "[0.5, 0.5, 0, 0]", {115, 50, 20, 20}},
      {"[7, 0, 0, 0]", "[1, 0, 0, 0]", {110, 40, 20, 20}},
      {"[0, 0, 0, 0]", "[0, 0, 0, 0]", {110, 40, 20, 20}},
  };
  for (const auto& [bones, weights, drawn] : cases) {
    SCOPED_TRACE(fmt::format("{} {}", bones, weights));
    // kEye stays outside the format call, where its single braces would be read as replacement
    // fields.
    ShowScene(kEye + fmt::format(R"(
    - {{name: Hip, position: [-1, 0, 0]}}
    - {{name: Knee, position: [2, 0, 0]}}
    - name: Skin
      position: [0, -1, 0]
      SkinnedMeshRenderer:
        bones: [Hip, Knee]
        material: {{shader: Flat}}
        mesh: {{bones: [{{position: 0}}, {{position: 0}}], {}}})",
                                 square(bones, weights)));
    EXPECT_EQ(BoundsOf(Renderer::Capture(), IsColor("#ffffff")), drawn);
  }
}

TEST_F(Meshes, KeepTheirShadingOnlyWhileTheyLookTheSame) {
  ShowScene(kEye + R"(
    - {name: Ball, MeshRenderer: {mesh: {parts: [{shape: Sphere, size: 6, color: "#806040"}]}}}
    - {name: Sun, rotation: [30, 0, 0], Light: {}})");
  // The changes run in this order and add up, each starting from the scene the last one left.
  const std::pair<std::string_view, std::function<void()>> changes[] = {
      {"nothing", [] {}},
      {"its place", [] { Named("Ball").SetLocalPosition({2, 1, 0}); }},
      {"its tint",
       [] { Named("Ball").Require<MeshRenderer>().OwnMaterial().color = {0.5f, 0.8f, 1}; }},
      {"the light", [] { Named("Sun").Require<Light>().intensity = 2; }},
      {"the camera", [] { Named("Eye").SetLocalPosition({-1, 2, -10}); }},
  };
  for (const auto& [change, make] : changes) {
    SCOPED_TRACE(change);
    const Bitmap before = Renderer::Capture();
    make();
    StepFrames();
    const Bitmap kept = Renderer::Capture();
    // A renderer of its own starts with nothing kept.
    Renderer::Close();
    EXPECT_TRUE(kept.pixels == Renderer::Capture().pixels);
    // Guards the check above: a change that left the picture alone would pass there even if stale
    // shading were kept.
    EXPECT_EQ(kept.pixels == before.pixels, change == "nothing");
  }
}

/// The corners of a shaded mesh's triangles, body then rim, as the driver gets them.
std::vector<PassVertex> CornersOf(const MeshShader& shader, size_t mesh, uint32_t firstVertex,
                                  uint32_t firstIndex) {
  std::vector<PassVertex> corners;
  for (const IndexRange range : {shader.meshes[mesh].body, shader.meshes[mesh].rim}) {
    for (uint32_t i = range.first; i < range.first + range.count; ++i) {
      // Indices and the vertex numbers in them count from the start of the pass, whereas the
      // shader's own arrays start at zero. With 5 vertices and 7 indices in the pass, index 7 is
      // shader.indices[0], and a value of 5 there means shader.vertices[0]. Comparing the vertices
      // found this way leaves out where a mesh happens to lie in the arrays.
      corners.push_back(shader.vertices[shader.indices[i - firstIndex] - firstVertex]);
    }
  }
  return corners;
}

// Allows no tolerance, so that even a rounding difference between the two ways of shading counts.
bool IsSame(const PassVertex& a, const PassVertex& b) {
  return a.position == b.position && a.uv == b.uv && a.color == b.color;
}

TEST(MeshShader, ShadesManyMeshesAtOnceExactlyAsEachAlone) {
  Pass pass;
  pass.worldToClip = glm::perspective(1.0f, 16 / 9.0f, 1.0f, 100.0f) *
                     glm::lookAt(Vec3(0, 2, -20), Vec3(0), Vec3(0, 1, 0));
  pass.pixelSize = {2 / 1280.0f, 2 / 720.0f};
  pass.lighting = {.ambient = Vec3(0.3f), .beams = {{glm::normalize(Vec3(1, 2, -1)), Vec3(0.8f)}}};
  // Unlike sizes and shapes, which change the order in which they are taken up, and enough
  // vertices in all that they are shaded side by side; the pass's own come first.
  pass.vertices.resize(5);
  // These 5 and 7 are the offsets handed to CornersOf below and must change together with it.
  pass.indices.resize(7);
  const MeshPart::Shape shapes[] = {Sphere, Box, Torus, Capsule, Sphere, Cylinder, Sphere, Cone};
  for (size_t i = 0; i < std::size(shapes); ++i) {
    const MeshPart part{
        .shape = shapes[i], .size = Vec3(1 + i % 3), .radius = 0.2f, .detail = int(6 + 3 * i)};
    auto geometry = std::make_shared<MeshGeometry>(ShapeOf(part));
    geometry->Finish();
    pass.meshes.push_back({.geometry = geometry,
                           .poses = {glm::translate(Mat4(1), Vec3(float(i) * 3 - 10, 0, 0))},
                           .shader = i == 5 ? Shader::Flat : Shader::Lit,
                           .gloss = float(i % 2)});
  }
  // Lives through all frames, so in frame 1 it meets meshes that stood still since frame 0, while
  // the shader made for comparison starts empty each time.
  MeshShader together;
  for (const int frame : {0, 1, 2}) {
    SCOPED_TRACE(frame);
    // Every other mesh moves, and then every mesh.
    for (size_t i = 0; i < pass.meshes.size(); ++i) {
      if (frame == 1 && i % 2 == 1) continue;
      pass.meshes[i].poses[0] = glm::rotate(pass.meshes[i].poses[0], 0.3f, Vec3(0, 1, 1));
    }
    together.Shade(pass);
    together.ForgetUnused();
    // Stops the test on a mismatch, as CornersOf would otherwise index past the meshes.
    ASSERT_EQ(together.meshes.size(), pass.meshes.size());
    EXPECT_GT(together.vertices.size(), 5000u);
    for (size_t i = 0; i < pass.meshes.size(); ++i) {
      // Copies the whole pass, so that its own vertices and indices, and with them the offsets,
      // stay the same for a single mesh.
      Pass lone = pass;
      lone.meshes = {pass.meshes[i]};
      MeshShader alone;
      alone.Shade(lone);
      EXPECT_TRUE(
          std::ranges::equal(CornersOf(together, i, 5, 7), CornersOf(alone, 0, 5, 7), IsSame))
          << "mesh " << i;
    }
  }
}

TEST_F(RenderTest, TheSceneChangesWhileTheFadeCoversIt) {
  AddScene("Next", "- {name: Eye, Camera: {backgroundColor: '#0000ff'}}");
  ShowScene(kEye);
  Pixel whenLoaded;
  const ListenerId listener =
      Scenes::OnLoaded().Add([&](const auto&) { whenLoaded = Renderer::Capture().At(0, 0); });
  const TaskHandle fade = ScreenFade::ToScene("Next", Color::White());
  // Comes while the first fade is still running and must change nothing: the cover stays white and
  // the scene that lands is Next, with its blue background.
  ScreenFade::ToScene("Test", Color::Black());
  Step(1);
  Scenes::OnLoaded().Remove(listener);

  EXPECT_TRUE(fade.IsDone());
  // Taken inside the load handler, so the screen was fully white at the moment the scenes changed.
  EXPECT_THAT(whenLoaded, IsColor("#ffffff"));
  EXPECT_THAT(Renderer::Capture().At(0, 0), IsColor("#0000ff"));
}

}  // namespace
}  // namespace tesslo
