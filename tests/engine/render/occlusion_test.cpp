#include "engine/render/opacity_map.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "tests/engine/render/render_test.h"

namespace tesslo {
namespace {

const Mat4 kInPlace(1);
constexpr Color kRed{1, 0, 0};

/// A panel of 20 by 20 pixels whose four corners of 4 by 4 are clear.
Bitmap RoundedPanel() { return Checkered({".www.", "wwwww", "wwwww", "wwwww", ".www."}, 4); }

Rect Texels(float x, float y, float width, float height) {
  return {x / 20, y / 20, width / 20, height / 20};
}

TEST(OpacityMap, KnowsWhereAFilteredReadFindsOnlyOpaquePixels) {
  const Bitmap panel = RoundedPanel();
  const auto bytes = std::as_bytes(std::span(panel.pixels));
  const OpacityMap map =
      OpacityMap::Of({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, {20, 20});
  const std::pair<Rect, bool> reads[] = {
      {Texels(8, 8, 4, 4), true},
      {Texels(0, 5, 20, 10), true},
      // A read half a pixel from a clear one still mixes some of it in.
      {Texels(4.5f, 4.5f, 11, 11), false},
      {Texels(15.5f, 15.5f, -11, -11), false},
      {Texels(5, 5, 10, 10), true},
      {Texels(12, 12, -4, -4), true},
      {Texels(0, 0, 20, 20), false},
  };
  for (const auto& [uv, isOpaque] : reads) {
    EXPECT_EQ(map.IsOpaque(uv), isOpaque) << uv.x * 20 << ", " << uv.y * 20;
  }
  // Sideways first: the whole width, and as high as the corners let it be.
  const auto inTexels = [](const Rect& uv) {
    return std::vector<float>{uv.x * 20, uv.y * 20, uv.width * 20, uv.height * 20};
  };
  using testing::FloatNear;
  using testing::Pointwise;
  EXPECT_THAT(inTexels(map.OpaqueAround(Texels(8, 8, 4, 4), Texels(0, 0, 20, 20))),
              Pointwise(FloatNear(1e-4f), {1.0f, 5.0f, 18.0f, 10.0f}));
  EXPECT_THAT(inTexels(map.OpaqueAround(Texels(8, 8, 4, 4), Texels(6, 6, 8, 8))),
              Pointwise(FloatNear(1e-4f), {6.0f, 6.0f, 8.0f, 8.0f}));
  EXPECT_EQ(map.OpaqueAround(Texels(0, 0, 4, 4), Texels(0, 0, 20, 20)), Rect{});
}

/// An opaque panel with round corners, drawn over the screen's right half, and a thing behind it.
class Hiding : public RenderTest {
 protected:
  /// Where the panel's opaque part is drawn, and where only its corner is.
  static constexpr Rect kPanel{100, 20, 80, 60};

  Hiding() {
    panel_ = Sprite::Of(Texture::FromBitmap(RoundedPanel()));
    panel_->border = Vec4(8);
  }

  void AddPanel() {
    Overlay([panel = panel_](DrawList& list) {
      list.AddSprite(kInPlace, kPanel, *panel, {}, nullptr, 1);
    });
  }

  std::shared_ptr<Sprite> panel_;
};

TEST_F(Hiding, ASpriteBehindAnOpaquePanelLeavesTheFrameStillUntilItShows) {
  Rect behind{120, 40, 20, 20};
  Overlay([&behind](DrawList& list) { list.AddQuad(kInPlace, behind, kRed); });
  AddPanel();
  StepFrames();
  EXPECT_EQ(CountPixels(Renderer::Capture(), IsColor("#ff0000")), 0);

  behind.x = 150;
  EXPECT_FALSE(NextFrameChanges());
  // Past the opaque part, into a clear corner.
  behind = {172, 72, 20, 20};
  EXPECT_TRUE(NextFrameChanges());
  const Bitmap screen = Renderer::Capture();
  EXPECT_THAT(screen.At(178, 78), IsColor("#ff0000"));
  EXPECT_THAT(screen.At(176, 70), IsColor("#ffffff"));
  EXPECT_EQ(BoundsOf(screen, IsColor("#ff0000")), (Rect{172, 72, 20, 20}));
}

TEST_F(Hiding, AMeshBehindAPanelCountsWhereverItsBonesTakeIt) {
  // Ten pixels to a unit from (100, 50): the quad on the knee lies at 120 to 140 across.
  ShowScene(R"(
    - {name: Eye, position: [0, 0, -10], Camera: {orthographicSize: 5, backgroundColor: "#000000"}}
    - {name: Hip, children: [{name: Knee, position: [2, 0]}]}
    - name: Skin
      rotation: [-90, 0, 0]
      SkinnedMeshRenderer:
        bones: [Hip, Knee]
        material: {shader: Flat, color: "#00ff00"}
        mesh:
          bones: [{position: 0}, {position: [2, 0, 0]}]
          parts: [{shape: Quad, size: [2, 1, 0], position: [3, 0, 0], bone: 1}])");
  AddPanel();
  StepFrames();
  EXPECT_EQ(CountPixels(Renderer::Capture(), IsColor("#00ff00")), 0);

  Named("Knee").SetLocalEuler({0, 0, 90});
  EXPECT_FALSE(NextFrameChanges());
  // The hip takes the knee, and the quad on it, past the panel's right edge.
  Named("Knee").SetLocalEuler({0, 0, 0});
  Named("Hip").SetLocalPosition({5, 0, 0});
  EXPECT_TRUE(NextFrameChanges());
  EXPECT_EQ(BoundsOf(Renderer::Capture(), IsColor("#00ff00")), (Rect{180, 45, 10, 10}));
}

}  // namespace
}  // namespace tesslo
