/*
 * Renders small scenes and compares pixels, placed rectangles and hits with values worked out by
 * hand for canvas scaling, masks, image fitting, mesh effects and layout groups. Scenes are given
 * as text, and their objects are then looked up by name. A change made after the scene is shown is
 * checked after further frames, or at once where a test calls Layout::Update. Screen coordinates
 * have y growing upwards.
 */
#include "engine/ui/canvas.h"

#include "engine/input/raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_groups.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/shadow.h"
#include "tests/engine/render/render_test.h"

namespace tesslo {
namespace {

class Canvases : public RenderTest {
 protected:
  Canvases() {
    AddAsset("Picture", "Texture", Checkered({"rggb", "rggb"}).ToPng());
    AddDataAsset("Flag", "Sprite: {texture: Picture}");
  }

  /// One unit to the pixel, with the origin at (100, 50).
  void ShowOnCanvas(const std::string& children) {
    ShowScene("- {name: Eye, Camera: {}}\n- {name: Ui, Canvas: {fixedScale: 1}, children: [" +
              children + "]}");
  }
  static Rect Placed(std::string_view name) {
    const std::optional<Rect> rect = ScreenRectOf(Named(name));
    if (!rect) ADD_FAILURE() << name << " is not on the screen";
    return rect.value_or(Rect{});
  }
};

TEST_F(Canvases, TheDesignAreaAlwaysFitsAndIsKnownBeforeAnyCreationHandler) {
  struct Early : Component {
    void OnCreate() override { seen = Owner().Child(0).Size(); }
    Vec2 seen{0};
  };
  Screen::Resize(1024, 768);
  ShowScene(R"(
    - {name: Root, active: false, children: [
        {name: Eye, position: [3, 0, -10], Camera: {orthographic: false}},
        {name: Ui, Canvas: {mode: Camera}}]})");
  // Early looks at Child(0), which was the camera until now.
  Named("Ui").SetSiblingIndex(0);
  // Added while Root is inactive, so OnCreate waits for SetActive below and sees the size the
  // canvas has at that moment.
  const Early& early = Named("Root").Add<Early>();
  Named("Root").SetActive(true);
  // With a design area of 1280 by 720, a 4:3 window keeps the width and grows the height to 960;
  // the 2400 by 1080 one below keeps 720 and grows the width to 1600.
  EXPECT_EQ(early.seen, Vec2(1280, 960));

  Screen::Resize(2400, 1080);
  StepFrames();
  EXPECT_EQ(Named("Ui").Size(), Vec2(1600, 720));
  EXPECT_NEAR(Placed("Ui").x, 0, 0.01);
  EXPECT_NEAR(Placed("Ui").height, 1080, 0.01);
}

TEST_F(Canvases, AGrowthLimitKeepsTheCanvasInTheMiddleAndItsEdgesWhereTheDesignHasThem) {
  Screen::Resize(960, 720);
  ShowScene(R"(
    - {name: Eye, Camera: {}}
    - name: Ui
      Canvas: {maxSize: [0, 720]}
      children:
        - {name: Top, anchor: top, position: [0, -50], size: [100, 100], Image: {}}
        - {name: Edge, anchor: left, position: [50, 0], size: [100, 100], Image: {}})");
  EXPECT_EQ(Named("Ui").Size(), Vec2(1280, 720));
  // A 960 by 720 window shows 1280 by 960 units: the canvas leaves 120 of them above and below.
  EXPECT_NEAR(Placed("Top").y + Placed("Top").height, 720 - 120 * 0.75f, 0.01);
  EXPECT_NEAR(Placed("Edge").x, 0, 0.01) << "the free axis still follows the screen";

  Screen::Resize(1600, 720);
  StepFrames();
  EXPECT_EQ(Named("Ui").Size(), Vec2(1600, 720)) << "no limit along the width";
  EXPECT_NEAR(Placed("Top").y + Placed("Top").height, 720, 0.01);
}

TEST_F(Canvases, ATurnedMaskClipsBothPixelsAndHits) {
  ShowOnCanvas(R"(
    {name: Window, size: 60, rotation: 45, Image: {color: "#0000ff"}, Mask: {showGraphic: false},
     children: [{name: Wall, size: 400, rotation: -45, Image: {color: "#ff0000"}}]})");
  const Bitmap screen = Renderer::Capture();
  // Asked directly, not through EXPECT_THAT, whose cast of the matcher for each point the static
  // analyser takes for a leak, as it cannot follow the matcher's shared count.
  const testing::Matcher<Pixel> wall = IsColor("#ff0000");
  const testing::Matcher<Pixel> outside = IsColor("#000000");
  // The turned square is a diamond that reaches 30 times the root of 2, about 42, from the centre.
  // The point at 138 is 38 away and inside, though outside the unturned square; (127, 77) is the
  // opposite case, as 27 + 27 exceeds 42; the one at 96 is 46 away and outside both.
  for (const auto& [x, y, isInside] :
       {std::tuple(100, 50, true), {138, 50, true}, {127, 77, false}, {100, 96, false}}) {
    const Pixel seen = screen.At(x, y);
    EXPECT_TRUE((isInside ? wall : outside).Matches(seen))
        << testing::PrintToString(seen) << " at " << x << ", " << y;
    EXPECT_EQ(Raycaster::HitsOfAll(Vec2(x, y)).empty(), !isInside) << x << ", " << y;
  }
}

TEST_F(Canvases, AMaskClipsFromTheFrameItIsAddedOrEnabledToTheFrameItGoes) {
  ShowOnCanvas(R"(
    {name: Window, size: 60, Image: {color: "#0000ff"},
     children: [{name: Wall, size: 400, Image: {color: "#ff0000"}}]})");
  const auto clips = [this] {
    StepFrames();
    const Bitmap screen = Renderer::Capture();
    // The point 46 above the centre lies outside the window, whose half height is 30, but within
    // the wall, so the two pixels differ only while the mask clips.
    return screen.At(100, 96) != screen.At(100, 50);
  };
  EXPECT_FALSE(clips());
  Mask& mask = Named("Window").Add<Mask>();
  EXPECT_TRUE(clips()) << "added";
  mask.SetEnabled(false);
  EXPECT_FALSE(clips()) << "disabled";
  mask.SetEnabled(true);
  EXPECT_TRUE(clips()) << "enabled again";
  mask.Destroy();
  EXPECT_FALSE(clips()) << "destroyed";
}

TEST_F(Canvases, ImagesFitAndFill) {
  // The picture is 2 to 1. Contain shows it 64 by 32, so its green half is 32 square; Cover makes
  // it 128 by 64, so green fills the box; a quarter from the right is 16 of 64.
  const std::tuple<const char*, const char*, Rect> cases[] = {
      {"sprite: Flag, fit: Contain", "#00ff00", {84, 34, 32, 32}},
      {"sprite: Flag, fit: Cover", "#00ff00", {68, 18, 64, 64}},
      {"fillAmount: 0.25, fill: Right", "#ffffff", {116, 18, 16, 64}},
  };
  for (const auto& [fields, color, bounds] : cases) {
    Scenes::DestroyAll();
    ShowOnCanvas(fmt::format("{{name: Shown, size: 64, Image: {{{}}}}}", fields));
    EXPECT_EQ(BoundsOf(Renderer::Capture(), IsColor(color, 127)), bounds) << fields;
  }
}

TEST_F(Canvases, ARawImageThatCoversKeepsThePicturesProportionsAndTapsFollowWhatShows) {
  // The picture is four columns, red, green, green and blue, two rows high.
  const std::tuple<const char*, Vec2, const char*, const char*, float> cases[] = {
      {"Stretch", {64, 64}, "#ff0000", "#0000ff", 0},
      {"Cover", {64, 64}, "#00ff00", "#00ff00", 0.25f},
      {"Cover", {128, 16}, "#ff0000", "#0000ff", 0},
  };
  // Cover on a square shows the middle half of the width, from 0.25 on, which is all green; on 128
  // by 16 it cuts the height instead and both outer columns stay.
  for (const auto& [fit, size, left, right, leftEdge] : cases) {
    Scenes::DestroyAll();
    ShowOnCanvas(
        fmt::format("{{name: Shown, size: [{}, {}], RawImage: {{texture: Picture, fit: {}}}}}",
                    size.x, size.y, fit));
    const Bitmap screen = Renderer::Capture();
    const int edge = static_cast<int>(size.x / 2) - 2;
    EXPECT_THAT(screen.At(100 - edge, 50), IsColor(left, 127)) << fit << " " << size.x;
    EXPECT_THAT(screen.At(100 + edge, 50), IsColor(right, 127)) << fit << " " << size.x;
    const Texture& texture = *Named("Shown").Get<RawImage>()->texture;
    const std::optional<Vec2> tapped = ScreenToTexture(texture, {100 - size.x / 2 + 0.01f, 50});
    ASSERT_TRUE(tapped);
    EXPECT_NEAR(tapped->x / texture.Size().x, leftEdge, 0.01) << fit << " " << size.x;
  }
}

TEST_F(Canvases, AnEffectRunsOnlyWhenItsInputsChangeAndGroupsFadeIt) {
  struct Counted : Shadow {
    void ModifyMesh(VertexStream& vertices) override {
      ++runs;
      Shadow::ModifyMesh(vertices);
    }
    int runs = 0;
  };
  ShowOnCanvas("{name: Card, size: 20, CanvasGroup: {alpha: 0.5}, Image: {}}");
  Counted& shadow = Named("Card").Add<Counted>();
  StepFrames(3);
  EXPECT_FALSE(NextFrameChanges());
  shadow.effectColor = {1, 0, 0, 1};
  shadow.effectDistance = {40, 0};
  EXPECT_TRUE(NextFrameChanges());
  // One run for the first frames and one for the change.
  EXPECT_EQ(shadow.runs, 2);
  // The card ends at 110, so 140 shows the shadow alone: red at the group's alpha of 0.5 over
  // black is 0x80.
  EXPECT_THAT(Renderer::Capture().At(140, 50), IsColor("#800000"));
}

TEST_F(Canvases, RowsShareOutRoomAndNestedGroupsSettleInOneFrame) {
  ShowOnCanvas(R"(
    {name: Column, anchor: top, pivot: [0.5, 1], size: [200, 0], SizeFitter: {vertical: true},
     VerticalLayout: {padding: 10, spacing: 5, controlWidth: true, controlHeight: true,
                      expandWidth: true},
     children: [
       {name: Row, HorizontalLayout: {controlWidth: true, alignment: LowerLeft}, children: [
         {name: Icon, size: 20, LayoutElement: {preferredSize: 30}},
         {name: Hidden, active: false, LayoutElement: {preferredSize: 30}},
         {name: Rest, size: 10, LayoutElement: {flexibleSize: 1}}]},
       {name: Grid, GridLayout: {cellSize: [50, 10], spacing: 2, alignment: UpperCenter},
        children: [{name: "Cell${index}", repeat: {count: 4}}]}]})");
  // The column has 180 inside its padding. Icon takes its preferred 30 and the hidden one nothing,
  // so Rest starts at 40 and stretches to 150.
  EXPECT_EQ(Placed("Rest"), (Rect{40, 70, 150, 10}));
  // Three cells of 50 fit in 180 and are 154 wide with their gaps, so centring starts them at 23;
  // the fourth cell begins the second row.
  EXPECT_EQ(Placed("Cell3"), (Rect{23, 43, 50, 10}));
  // Padding 20, spacing 5, the row's 20 and the grid's two rows with their gap, 22.
  EXPECT_EQ(Named("Column").Size().y, 67);

  Named("Cell3").SetAnchoredPosition({1, 2});
  StepFrames();
  EXPECT_EQ(Named("Cell3").AnchoredPosition(), Vec2(1, 2)) << "a dragged child is left alone";
  Named("Cell0").Destroy();
  // Lays out without waiting for a frame. With three cells left, Cell3 is the third of the first
  // row, at 23 + 2 * 52 = 127.
  Layout::Update(Named("Column"));
  EXPECT_EQ(Placed("Cell3"), (Rect{127, 55, 50, 10}));

  Named("Icon").Add<SizeFitter>().vertical = true;
  StepFrames();
  EXPECT_EQ(Named("Icon").Size().y, 30) << "a part added later takes part in the next layout";
}

}  // namespace
}  // namespace tesslo
