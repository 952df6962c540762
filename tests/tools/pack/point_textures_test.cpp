/*
 * Turns short stroke descriptions into a marker texture and reads the pixels back, then checks the
 * path reader and the marker placement on their own. The fixture sends YAML through the builder,
 * finds the asset by its key and decodes its bytes. A marker pixel has red 255, its stroke's index
 * in green and its order within the stroke in blue, both from 0, on a ground of pure green.
 * Descriptions count y downwards, while the pixels count it upwards.
 */
#include <gmock/gmock.h>

#include "engine/render/texture.h"
#include "tests/support/engine_test.h"
#include "tools/pack/strokes/point_texture_builder.h"
#include "tools/pack/strokes/stroke_path.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr Pixel kGround{0, 255, 0, 255};

class PointTextures : public EngineTest {
 protected:
  /// The texture that a stroke description in curriculum/Trace_7/points.strokes.yaml becomes.
  std::shared_ptr<Texture> Build(const std::string& description) {
    const std::string file = "curriculum/Trace_7/points.strokes.yaml";
    const SourceFile source{.file = file,
                            .kind = SourceKind::Strokes,
                            .bundle = "Trace_7",
                            .folder = "Trace_7",
                            .stem = "points",
                            .yaml = SourceNode::Parse(description, file)};
    BuiltAssets assets;
    BuildPointTextures({&source, 1}, assets);
    const BuiltAsset* built = assets.Find({"Trace_7/points", asset_type::kTexture});
    // A plain runtime_error is no SourceError, so a missing texture cannot pass for a rejected
    // description in the error cases.
    if (!built) throw std::runtime_error("no texture");
    return std::static_pointer_cast<Texture>(Texture::Decode(built->bytes));
  }
};

TEST_F(PointTextures, EachMarkerIsOnePixelOfItsStrokeAndOrderOnGreen) {
  const auto texture = Build(R"(
size: [200, 150]
spacing: 80
strokes:
  - M 20 50 H 180
  - {path: M 100 50 V 130, spacing: 70}
  - M 30 20)");
  const Bitmap& pixels = *texture->Pixels();
  // In a texture 150 high, y 50 is row 150 - 1 - 50 = 99, and y 130 is row 19.
  EXPECT_EQ(pixels.At(20, 99), (Pixel{255, 0, 0, 255})) << "rows count from the bottom";
  EXPECT_EQ(pixels.At(100, 99), (Pixel{255, 0, 1, 255}));
  EXPECT_EQ(pixels.At(180, 99), (Pixel{255, 0, 2, 255}));
  EXPECT_EQ(pixels.At(100, 19), (Pixel{255, 1, 1, 255}));
  EXPECT_EQ(pixels.At(30, 129), (Pixel{255, 2, 0, 255})) << "a dot is a stroke of one point";

  // The second stroke starts on a marker of the first, and takes the pixel beside it.
  int starts = 0;
  // The 3 by 3 block around the taken pixel (100, 99) is searched, so the builder may pick
  // whichever neighbour it likes.
  for (int x = 99; x <= 101; ++x) {
    for (int y = 98; y <= 100; ++y) starts += pixels.At(x, y) == Pixel{255, 1, 0, 255};
  }
  EXPECT_EQ(starts, 1);
  int points = 0;
  for (const Pixel& pixel : pixels.pixels) points += pixel != kGround;
  // Three markers, two and one: the second stroke is 80 long, so its own spacing of 70 still gives
  // a single step.
  EXPECT_EQ(points, 6);
}

TEST_F(PointTextures, ADescriptionThatCannotBeTracedStopsTheBuildAtItsLine) {
  // Each message starts with the YAML line, counted from 1. In the second case 290 units make
  // three steps, with markers at x 10, 106.7, 203.3 and 300, and the first one outside is
  // reported. A stroke of 1990 makes 20 steps of 99.5, hence 21 markers.
  const std::pair<const char*, const char*> cases[] = {
      {"size: [200, 100]\nstrokes:\n  - M 10 10 L 60 10", ":3: markers 0 and 1 are 50 units apart"},
      {"size: [200, 100]\nstrokes:\n  - M 10 10 L 190 90\n  - M 10 10 L 300 10",
       ":4: it leaves the 200 by 100 texture at (203, 10)"},
      {"size: [200, 100]\nstrokes:\n  - M 10 10 L 90 10 M 10 50 L 90 50",
       ":3: a stroke is one line, so it moves only at its start"},
      {"size: [200, 100]\nstrokes:\n  - L 10 10", ":3: a stroke starts with M"},
      {"size: [200, 100]\nstrokes:\n  - M 10 10 L 90", ":3: a number is missing"},
      {"size: [200, 100]\nstrokes:\n  - M 10 10 L 1e30 10", ":3: a number is beyond 10000"},
      {"size: [200, 100]\nspacing: 200\nstrokes: [M 1 1]", ":2: the spacing is 60 to 150"},
      {"size: [200, 100]\nstrokes: [M 1 1, M 1 2, M 1 3, M 1 4, M 1 5, M 1 6]",
       ":2: a letter has 1 to 5 strokes"},
      {"size: [4000, 100]\nstrokes: [M 1 1]", ":1: each side is 2 to 2048 pixels"},
      {"size: [2000, 100]\nstrokes:\n  - M 0 50 H 1990", ":3: it has 21 markers"},
      {"size: [200, 100]\ncolour: red\nstrokes: [M 1 1]", ":2: "},
  };
  for (const auto& [description, message] : cases) {
    EXPECT_THROW(
        try { Build(description); } catch (const SourceError& error) {
          EXPECT_THAT(error.what(), HasSubstr(message));
          throw;
        },
        SourceError)
        << message;
  }
}

TEST(StrokePath, ReadsTheCommandsOfSvgPathsAndMarksTheCorners) {
  // After m, the further pair 80 0 is a relative line, and z draws the last side back to the
  // start.
  const StrokeLine square = ReadStrokePath("m 10 10 80 0 v 80 h -80 z");
  EXPECT_EQ(square.points.front(), Vec2(10, 10));
  EXPECT_EQ(square.points.back(), Vec2(10, 10));
  // Corners are indexes into points, and the start, where z closes the square, is not among them.
  ASSERT_EQ(square.corners.size(), 3u);
  EXPECT_EQ(square.points[square.corners[1]], Vec2(90, 90));
  EXPECT_THAT(PlaceMarkers(square, 80),
              ElementsAre(Vec2(10, 10), Vec2(90, 10), Vec2(90, 90), Vec2(10, 90), Vec2(10, 10)));

  // Over the top from left to right, then on round without a corner.
  const StrokeLine arch = ReadStrokePath("M 0 100 A 100 100 0 0 1 200 100 Q 200 200 100 200");
  const auto top = std::ranges::min_element(arch.points, {}, [](Vec2 p) { return p.y; });
  EXPECT_NEAR(top->x, 100, 1);
  EXPECT_NEAR(top->y, 0, 0.5);
  // The arc reaches (200, 100) heading straight down and Q leaves towards (200, 200), so the
  // direction does not break.
  EXPECT_TRUE(arch.corners.empty());
  EXPECT_EQ(arch.points.back(), Vec2(100, 200));
  for (size_t i = 0; i + 1 < arch.points.size(); ++i) {
    EXPECT_LT(glm::distance(arch.points[i], arch.points[i + 1]), 1);
  }

  // S mirrors the control point (100, 50) about (100, 0) into (100, -50).
  const StrokeLine wave = ReadStrokePath("M0,0 C 0,50 100,50 100,0 S 200,-50 200,0 T 300 0");
  EXPECT_EQ(wave.points.back(), Vec2(300, 0));
  EXPECT_TRUE(wave.corners.empty()) << "S and T go on smoothly";
  EXPECT_THAT(PlaceMarkers(ReadStrokePath("M 5 5"), 100), ElementsAre(Vec2(5, 5)));
}

}  // namespace
}  // namespace tesslo
