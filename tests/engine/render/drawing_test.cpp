/*
 * Draws small scenes and hand-made draw lists, then checks single pixels, the bounds of colours
 * and the contents of batches. Scenes reach the picture through cameras, overlays through a
 * callback that fills a DrawList in screen pixels with y running upwards, and Renderer::Capture()
 * turns either into a Bitmap to sample. Some tests fill a Pass through a DrawList of their own
 * instead, to look at vertices and batches directly. Tests of the live frame path open the
 * renderer on a surfaceless context, which is created before Renderer::Open() and outlives
 * Renderer::Close().
 */
#include <future>

#include <fmt/format.h>

#include "engine/assets/assets.h"
#include "engine/core/workers.h"
#include "engine/render/camera.h"
#include "engine/render/gl_texture_stream.h"
#include "engine/render/pass.h"
#include "engine/render/rebatch.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/surfaceless_context.h"
#include "engine/runtime/runtime.h"
#include "tests/engine/render/render_test.h"

namespace tesslo {
namespace {

// The identity pose: a rectangle drawn with it in an overlay is given directly in screen pixels.
const Mat4 kInPlace(1);
constexpr Color kRed{1, 0, 0};

class Drawing : public RenderTest {
 protected:
  Drawing() {
    // Cells are 8 texels wide, so the atlas is 32 by 16. The first string is the top row, and a
    // dot is a clear cell.
    AddAsset("Atlas", "Texture", Checkered({"rgww", "b.ww"}).ToPng());
    // Takes the four left cells: red and green above, blue and clear below. No two corners look
    // alike, so a wrong flip or turn shows. Size 400 is 4 world units.
    AddDataAsset("Flag", "Sprite: {texture: Atlas, rect: [0, 0, 16, 16], size: 400}");
    // Lies wholly inside the white cells, 4 texels from the coloured ones, so it shows its tint
    // unmixed. Size 200 is 2 world units.
    AddDataAsset("Block", "Sprite: {texture: Atlas, rect: [20, 4, 8, 8], size: 200}");
  }
};

TEST_F(Drawing, SpritesShowUprightTintedAndInOrder) {
  // The view is 10 units high on 100 pixels, so a unit is 10 pixels and the world's origin is at
  // pixel 100, 50. Flag at x = -5 is centred on 50, 50 and spans 30 to 70 both ways. Culling mask
  // 1 admits layer 0 alone, which leaves out Culled on layer 3.
  ShowScene(R"(
    - {name: Eye, position: [0, 0, -10],
       Camera: {orthographicSize: 5, backgroundColor: "#204060", cullingMask: 1}}
    - {name: Flag, position: [-5, 0], SpriteRenderer: {sprite: Flag}}
    - {name: Flipped, position: [5, 0], SpriteRenderer: {sprite: Flag, flipX: true}}
    - {name: Near, position: [0, 3, 1], SpriteRenderer: {sprite: Block, color: "#ff000080"}}
    - {name: Far, position: [0, 3, 2], SpriteRenderer: {sprite: Block}}
    - {name: Raised, position: [0, 0, 9],
       SpriteRenderer: {sprite: Block, color: "#00ff00", sortingOrder: 1}}
    - {name: Beneath, SpriteRenderer: {sprite: Block}}
    - {name: Culled, layer: 3, position: [0, -3], SpriteRenderer: {sprite: Block}}
    - {name: Glow, position: [-9, 4],
       SpriteRenderer: {sprite: Block, material: {shader: Additive, floats: {_Alpha: 0.25}}}})");

  const Bitmap screen = Renderer::Capture();
  // Pixel 60, 40 is the clear cell of the flag, and 160, 60 is red because the flip moves the left
  // column to the right. Near blends half red over the white Far, giving #ff7f7f. Raised wins over
  // Beneath by its sorting order, although it is farther away. Glow adds a quarter of white, about
  // 0x40, to each channel: 20, 40, 60 become 60, 80, a0.
  const std::tuple<int, int, const char*> expected[] = {
      {40, 60, "#ff0000"},  {60, 60, "#00ff00"},  {40, 40, "#0000ff"},
      {60, 40, "#204060"},  {160, 60, "#ff0000"}, {100, 80, "#ff7f7f"},
      {100, 50, "#00ff00"}, {100, 20, "#204060"}, {10, 90, "#6080a0"}};
  for (const auto& [x, y, color] : expected) {
    EXPECT_THAT(screen.At(x, y), IsColor(color)) << x << ", " << y;
  }
}

TEST_F(Drawing, NestedAndRotatedClipsCutWithSoftEdges) {
  Overlay([](DrawList& list) {
    // A square of 60 pixels turned by 45 degrees about 100, 50. Its corners reach 42.4 pixels from
    // the centre, so it fits into the height of the screen.
    list.PushClip(Compose({100, 50, 0}, FromEuler({0, 0, 45}), {1, 1, 0}), {-30, -30, 60, 60});
    // The inner clip keeps only the right half of the screen and thus cuts the turned square
    // through its middle.
    list.PushClip(kInPlace, {100, 0, 100, 100});
    list.AddQuad(kInPlace, kScreen, kRed);
    list.PopClip();
    list.PopClip();
    // A clip scaled to nothing has no area, so the white quad under it must not show; it would
    // cover the red otherwise.
    list.PushClip(Compose({}, kNoRotation, Vec3(0)), kScreen);
    list.AddQuad(kInPlace, kScreen, Color::White());
    list.PopClip();
    // With the clips popped, this quad is cut by none of them, and its 10 by 10 pixels are counted
    // in full.
    list.AddQuad(kInPlace, {0, 0, 10, 10}, {0, 1, 0});
  });

  const Bitmap screen = Renderer::Capture();
  constexpr int kHalfOfTheSquare = 60 * 60 / 2;
  // The wide tolerance of 127 counts an edge pixel once it is about half covered, so the count
  // comes close to the true area of 1800.
  EXPECT_NEAR(CountPixels(screen, IsColor("#ff0000", 127)), kHalfOfTheSquare, 50);
  EXPECT_EQ(BoundsOf(screen, IsColor("#ff0000")).x, 100);
  // This point is inside the upright box around the turned square but outside the square itself:
  // 28 + 28 is more than 42.4. A clip by bounding box would paint it red.
  EXPECT_THAT(screen.At(128, 78), IsColor("#000000"));
  EXPECT_GT(CountPixels(screen, IsColor("#800000", 110)), 50);
  EXPECT_EQ(CountPixels(screen, IsColor("#00ff00")), 100);
}

TEST_F(Drawing, SlicingKeepsTheCornersOfAPictureAndOfAMask) {
  const auto frame = Sprite::Of(Texture::FromBitmap(Checkered({".ww", "www", "wwb"})));
  // The picture is 24 texels wide, and a border of 10 holds the whole 8-texel corner cell plus 2
  // texels of white, so the edge of the cell lies in the part that is not stretched.
  frame->border = Vec4(10);
  Overlay([=](DrawList& list) {
    list.AddSprite(kInPlace, {0, 0, 100, 100}, *frame, {}, nullptr, 1);
    list.PushClip(kInPlace, {100, 0, 100, 100}, *frame, 1);
    list.AddQuad(kInPlace, kScreen, kRed);
  });

  const Bitmap screen = Renderer::Capture();
  // The blue corner keeps its 8 pixels at the lower right. Stretched with the rest it would be
  // about 33 wide.
  EXPECT_EQ(BoundsOf(screen, IsColor("#0000ff")), (Rect{92, 0, 8, 8}));
  EXPECT_EQ(CountPixels(screen, IsColor("#ff0000")), 100 * 100 - 8 * 8);
  // The clear upper left cell of the mask spans x from 100 to 108 and y from 92 to 100, and cuts a
  // hole there.
  EXPECT_THAT(screen.At(103, 96), IsColor("#000000"));
}

TEST_F(Drawing, OneTextureIsOneBatchAndWhatCannotShowIsDropped) {
  const auto flag = Assets::Load<Sprite>("Flag");
  Pass pass;
  DrawList list(pass);
  list.AddSprite(kInPlace, {0, 0, 1, 1}, *flag);
  // Neither this quad, which falls just short of the top edge, nor the next, which is slightly
  // see-through, may hide what came before. Three quads of four vertices therefore remain.
  list.AddQuad(kInPlace, {-1, -1, 2, 1.99f}, kRed);
  list.AddQuad(kInPlace, {-1, -1, 2, 2}, kRed.WithAlpha(0.9f));
  EXPECT_EQ(pass.vertices.size(), 12);

  // Opaque and covering everything, this quad makes the three before it needless. Of the sprites
  // that follow, the one at x = 1.5 is outside the view that ends at 1, so this quad and two
  // sprites give 12 vertices again.
  list.AddQuad(kInPlace, {-1, -1, 2, 2}, kRed);
  for (const float x : {0.0f, 0.5f, 1.5f}) list.AddSprite(kInPlace, {x, 0, 1, 1}, *flag);
  EXPECT_EQ(pass.vertices.size(), 12);
  EXPECT_THAT(pass.batches, testing::ElementsAre(testing::Field(&Batch::kind, Batch::Kind::Opaque),
                                                 testing::Field(&Batch::indexCount, 12)));
}

TEST_F(Drawing, BatchesOfOneTextureJoinPastWhatTheyDoNotOverlap) {
  // Half see-through, so that large and small ones alike are blended.
  AddAsset("Red", "Texture", Checkered({"r."}).ToPng());
  AddAsset("Blue", "Texture", Checkered({"b."}).ToPng());
  const auto red = Assets::Load<Texture>("Red");
  const auto blue = Assets::Load<Texture>("Blue");
  // A blue on a red, a red and a blue far from them, and a red on the first blue.
  const auto draw = [=](DrawList& list) {
    // Each picture is coloured in its left half only, so the points sampled below lie in the left
    // half of their quads.
    list.AddQuad(kInPlace, {0, 0, 40, 40}, Color::White(), {red.get()});
    list.AddQuad(kInPlace, {30, 30, 40, 40}, Color::White(), {blue.get()});
    list.AddQuad(kInPlace, {150, 0, 20, 20}, Color::White(), {red.get()});
    list.AddQuad(kInPlace, {150, 60, 20, 20}, Color::White(), {blue.get()});
    list.AddQuad(kInPlace, {60, 60, 30, 30}, Color::White(), {red.get()});
  };
  Overlay(draw);
  const Bitmap screen = Renderer::Capture();
  // Sampled from the frame the renderer draws, whereas the batches below come from a separate Pass
  // that gets the same quads.
  EXPECT_THAT(screen.At(35, 35), IsColor("#0000ff"));
  EXPECT_THAT(screen.At(65, 65), IsColor("#ff0000"));
  EXPECT_THAT(screen.At(155, 10), IsColor("#ff0000"));
  EXPECT_THAT(screen.At(155, 70), IsColor("#0000ff"));

  Pass pass;
  // Maps pixels of the 200 by 100 screen to the range from -1 to 1: 200 * 0.01 - 1 = 1 and 100 *
  // 0.02 - 1 = 1.
  pass.Reset(Compose({-1, -1, 0}, kNoRotation, {0.01f, 0.02f, 1}), kScreen.Size());
  DrawList list(pass);
  draw(list);
  Rebatch(pass);
  // The far ones join the first of their colour; the red on the blue has to come after it.
  EXPECT_THAT(pass.batches, testing::ElementsAre(testing::Field(&Batch::indexCount, 12),
                                                 testing::Field(&Batch::indexCount, 12),
                                                 testing::Field(&Batch::indexCount, 6)));
  // The third batch is red again. Its quad from 60 to 90 overlaps the blue one from 30 to 70, so
  // it cannot move in front of that, and the red texture is bound in two batches.
  EXPECT_EQ(pass.batches[0].texture, pass.batches[2].texture);
  EXPECT_EQ(pass.indices.size(), 30u);
}

TEST_F(Drawing, APictureOnThePixelsGridOneTexelToAPixelIsReadAtItsNearestTexel) {
  // Texels of one pixel each, so that any filtering between them would show.
  const auto picture = Texture::FromBitmap(Checkered({"rgbw", "kwrg", "bgrk"}, 1));
  const auto drawn = [&](const Mat4& pose, const Rect& rect, const Rect& uv) {
    Pass pass;
    pass.Reset(Compose({-1, -1, 0}, kNoRotation, {0.01f, 0.02f, 1}), kScreen.Size());
    DrawList(pass).AddQuad(pose, rect, Color::White(), {picture.get()}, uv);
    return pass.batches.at(0).isOneToOne;
  };
  const Rect whole = DrawList::kWholeTexture;
  EXPECT_TRUE(drawn(kInPlace, {10, 20, 4, 3}, whole));
  // A negative width reads the texture backwards from its right edge, which still gives one texel
  // to a pixel.
  EXPECT_TRUE(drawn(kInPlace, {10, 20, 4, 3}, {1, 0, -1, 1})) << "mirrored";
  // Half of the four texels on two pixels keeps the ratio; only the whole picture on two pixels
  // would shrink it.
  EXPECT_TRUE(drawn(kInPlace, {10, 20, 2, 3}, {0.5f, 0, 0.5f, 1})) << "a part of it";
  EXPECT_FALSE(drawn(kInPlace, {10.5f, 20, 4, 3}, whole)) << "between pixels";
  EXPECT_FALSE(drawn(kInPlace, {10, 20, 8, 3}, whole)) << "stretched";
  EXPECT_FALSE(drawn(Compose({10, 20, 0}, FromEuler({0, 0, 90}), Vec3(1)), {0, 0, 4, 3}, whole));

  // Drawn so, it shows its texels as they are.
  Overlay([&](DrawList& list) {
    list.AddQuad(kInPlace, {10, 20, 4, 3}, Color::White(), {picture.get()});
  });
  const Bitmap screen = Renderer::Capture();
  // The last string of the picture is its bottom row, here y = 20. The tolerance of 0 below leaves
  // no room for a mix of neighbouring texels.
  const std::tuple<int, int, const char*> expected[] = {{10, 22, "#ff0000"}, {11, 22, "#00ff00"},
                                                        {13, 22, "#ffffff"}, {10, 21, "#000000"},
                                                        {12, 20, "#ff0000"}, {13, 20, "#000000"}};
  for (const auto& [x, y, color] : expected) {
    EXPECT_THAT(screen.At(x, y), IsColor(color, 0)) << x << ", " << y;
  }
}

TEST_F(Drawing, AFrameChangesOnlyWithWhatItShowsAlsoThroughARenderTexture) {
  AddDataAsset("Page", "RenderTexture: {width: 100, height: 100, format: Rgb565}");
  // PageEye alone sees layer 1 and draws the flag into Page, and Eye sees only the sprite that
  // shows Page. That sprite covers x from 50 to 150, so pixel 90, 60 on the screen is 40, 60 in
  // Page.
  ShowScene(R"(
    - {name: Eye, position: [0, 0, -10], Camera: {orthographicSize: 5, cullingMask: 1}}
    - {name: Shown, SpriteRenderer: {sprite: {texture: Page, size: 1000}}}
    - {name: PageEye, position: [0, 0, -10],
       Camera: {orthographicSize: 5, cullingMask: 2, targetTexture: Page}}
    - {name: Flag, layer: 1, SpriteRenderer: {sprite: Flag}})");
  EXPECT_FALSE(NextFrameChanges());
  EXPECT_THAT(Renderer::Capture().At(90, 60), IsColor("#ff0000"));

  // Two units are 20 pixels to the left, which puts the green cell where the red one was sampled.
  Named("Flag").SetLocalPosition({-2, 0, 0});
  EXPECT_TRUE(NextFrameChanges());
  // With its camera off, Page keeps its last picture, so destroying the flag must neither change
  // the frame nor turn the sampled pixel from green.
  Named("PageEye").SetActive(false);
  Named("Flag").Destroy();
  EXPECT_FALSE(NextFrameChanges());
  EXPECT_THAT(Renderer::Capture().At(90, 60), IsColor("#00ff00"));
}

TEST_F(Drawing, UpdatedRegionsReachTheScreen) {
  const auto glyphs = Texture::Blank(3, 3, {.format = PixelFormat::Alpha8});
  Overlay([=](DrawList& list) { list.AddQuad(kInPlace, {0, 0, 3, 3}, kRed, {glyphs.get()}); });
  // Drawn once before the next updates, so that those change parts of a texture already in use.
  glyphs->Update(0, 0, 1, 1, std::vector<uint8_t>{255});
  StepFrames();
  Renderer::Capture();

  // The bytes run from left to right, so 128 lands on texel 2, 1. The texture holds alpha only:
  // 128 makes the red quad half as bright over black.
  glyphs->Update(1, 1, 2, 1, std::vector<uint8_t>{0, 128});
  glyphs->Update(0, 2, 1, 1, std::vector<uint8_t>{64});
  EXPECT_TRUE(NextFrameChanges());
  const Bitmap screen = Renderer::Capture();
  EXPECT_THAT(screen.At(0, 0), IsColor("#ff0000"));
  EXPECT_THAT(screen.At(2, 1), IsColor("#800000"));
  EXPECT_THAT(screen.At(0, 2), IsColor("#400000"));
  // Two texels from x = 2 would end at 4, past the width of 3.
  EXPECT_THROW(glyphs->Update(2, 2, 2, 1, std::vector<uint8_t>(2)), std::invalid_argument);

  // A whole picture handed over gives back the one it replaces.
  std::vector<uint8_t> picture(9, 255);
  glyphs->Replace(picture);
  // The old picture holds the three updates, row by row from y = 0: 128 is at index 1 * 3 + 2 = 5,
  // and 64 at index 2 * 3 = 6.
  EXPECT_EQ(picture, (std::vector<uint8_t>{255, 0, 0, 0, 0, 128, 64, 0, 0}));
  EXPECT_TRUE(NextFrameChanges());
  EXPECT_THAT(Renderer::Capture().At(2, 1), IsColor("#ff0000"));
  std::vector<uint8_t> small(4);
  EXPECT_THROW(glyphs->Replace(small), std::invalid_argument);
  // A refused picture stays with the caller, not exchanged.
  EXPECT_EQ(small.size(), 4u);
}

TEST_F(Drawing, AReadableTextureIsLosslessAndADamagedOneIsLoggedByName) {
  // Colours under an alpha of 3 or 0 would be lost if they were multiplied by it on the way, so
  // they show whether the pixels come back exactly.
  const Bitmap faint{1, 2, {{201, 7, 99, 3}, {1, 2, 3, 0}}};
  AddAsset("Map", "Texture", Texture::WithOptions(faint.ToPng(), {.readable = true}));
  AddAsset("Junk", "Texture", "\xff\xd8 no picture");
  // A PNG starts with a signature of 8 bytes and a header chunk of 25, so 45 bytes still tell the
  // size but cannot hold the complete picture.
  AddAsset("Torn", "Texture", faint.ToPng().substr(0, 45));

  EXPECT_EQ(Assets::Load<Texture>("Map")->Pixels()->pixels, faint.pixels);
  EXPECT_EQ(Assets::Load<Texture>("Junk"), nullptr);
  const auto torn = Assets::Load<Texture>("Torn");
  Overlay([=](DrawList& list) { list.AddQuad(kInPlace, kScreen, {}, {torn.get()}); });
  StepFrames();
  EXPECT_THAT(Renderer::Capture().At(9, 9), IsColor("#000000"));
  EXPECT_THAT(TakeErrors(),
              testing::ElementsAre(testing::HasSubstr("Junk"), testing::HasSubstr("Torn")));
}

TEST_F(Drawing, AWholePictureComesInTheDriversMemoryOnceItNoLongerReadsIt) {
  const auto screen = Texture::Blank(2, 1);
  Overlay([=](DrawList& list) { list.AddQuad(kInPlace, {0, 0, 2, 1}, {}, {screen.get()}); });
  const auto show = [&](const char* color, Pixel pixel) {
    std::shared_ptr<PictureBuffer> buffer = screen->LendPictureBuffer();
    // Read before the buffer is moved into Show(), after which this pointer is empty.
    const bool isDrivers = buffer->driverBuffer != 0;
    for (size_t at = 0; at < buffer->pixels.size(); at += sizeof(Pixel)) {
      std::memcpy(&buffer->pixels[at], &pixel, sizeof(Pixel));
    }
    screen->Show(std::move(buffer));
    EXPECT_TRUE(NextFrameChanges());
    EXPECT_THAT(Renderer::Capture().At(1, 0), IsColor(color));
    return isDrivers;
  };
  // Before the texture is first drawn, the driver has no memory for it. The texture keeps no
  // copy of its own, blank or shown.
  EXPECT_TRUE(screen->Store()->bytes.empty());
  EXPECT_FALSE(show("#ff0000", {255, 0, 0, 255}));
  EXPECT_TRUE(show("#00ff00", {0, 255, 0, 255}));
  EXPECT_TRUE(show("#0000ff", {0, 0, 255, 255}));
  EXPECT_TRUE(screen->Store()->bytes.empty());

  // The driver may still be copying the blue picture, so that buffer is not lent again yet.
  std::vector<std::shared_ptr<PictureBuffer>> lent(3);
  std::ranges::generate(lent, [&] { return screen->LendPictureBuffer(); });
  // Two of the three lent buffers are in the driver's memory; the third has to be ordinary memory,
  // as those two are still out.
  EXPECT_EQ(std::ranges::count(lent, 0u, &PictureBuffer::driverBuffer), 1);
  EXPECT_THROW(screen->Show(std::make_shared<PictureBuffer>()), std::invalid_argument);
  const auto picture = Texture::FromBitmap(Checkered({"r"}));
  // Only a texture made blank is seen lending here; one made from a bitmap refuses.
  EXPECT_THROW(picture->LendPictureBuffer(), std::invalid_argument);
}

/// Shows what a test says to the cameras.
class WorldSketch : public Sketch {
 public:
  DrawOrder Order() const override { return {}; }
};

TEST_F(Drawing, AWholePictureReachesTheWindowAlsoThroughACamerasTexture) {
  const SurfacelessContext context;
  Renderer::Open();
  const auto stage = RenderTexture::Create(4, 4);
  // The target is square, so the view is 10 units both ways and the sketch from -5 to 5 fills it.
  ShowScene("- {name: Eye, position: [0, 0, -10], Camera: {orthographicSize: 5}}");
  Named("Eye").Require<Camera>().targetTexture = stage;
  const auto screen = Texture::Blank(1, 1);
  Object::Create("Stage").Add<WorldSketch>().draw = [=](DrawList& list) {
    list.AddQuad(kInPlace, {-5, -5, 10, 10}, {}, {screen.get()});
  };
  Overlay([=](DrawList& list) { list.AddQuad(kInPlace, kScreen, {}, {stage.get()}); });
  // The second colour matters most: the camera's texture must be drawn anew although only the
  // contents of the picture changed, not the scene.
  for (const auto& [color, pixel] :
       {std::pair("#ff0000", Pixel{255, 0, 0, 255}), std::pair("#00ff00", Pixel{0, 255, 0, 255})}) {
    std::shared_ptr<PictureBuffer> buffer = screen->LendPictureBuffer();
    std::memcpy(buffer->pixels.data(), &pixel, sizeof(Pixel));
    screen->Show(std::move(buffer));
    StepFrames();
    EXPECT_THAT(Renderer::Capture(*stage).At(1, 1), IsColor(color));
  }
  Renderer::Close();
}

/// Moves only when told to, but counts as real time, so that nothing waits for the workers.
class HandClock : public SteppedClock {
 public:
  using SteppedClock::SteppedClock;
  bool IsStepped() const override { return false; }
};

TEST_F(Drawing, AFrameGoesOnWithoutAPictureThatIsStillBeingDecoded) {
  const auto clock = std::make_shared<HandClock>(0);
  // Time moves only through Advance(), so a step of kFrameTime goes before each Runtime::Frame()
  // below.
  Clock::Use(clock);
  const SurfacelessContext context;
  Renderer::Open();
  // Every worker waits, so that the picture cannot be decoded before the frame is drawn.
  std::promise<void> release;
  // A shared future can be copied into every job, and one set_value() then frees them all.
  const std::shared_future<void> released = release.get_future().share();
  for (int worker = 0; worker < 8; ++worker) {
    Workers::Run([released]() -> Action {
      released.wait();
      return {};
    });
  }
  AddAsset("Red", "Texture", Texture::WithOptions(Checkered({"r"}).ToPng(), {.readable = true}));
  const auto red = Assets::Load<Texture>("Red");
  Overlay([=](DrawList& list) { list.AddQuad(kInPlace, kScreen, {}, {red.get()}); });
  clock->Advance(kFrameTime);
  Runtime::Frame();
  // The frame is drawn, but the quad whose picture is missing makes no draw call.
  EXPECT_TRUE(Renderer::LastFrame().drew);
  EXPECT_EQ(Renderer::LastFrame().drawCalls, 0);

  // Once the worker has delivered it, a frame is drawn with it.
  release.set_value();
  red->Pixels();
  constexpr int kPatience = 100000;
  // Bounded, so that a picture that never arrives fails the test instead of hanging it.
  for (int frame = 0; frame < kPatience && Renderer::LastFrame().drawCalls == 0; ++frame) {
    clock->Advance(kFrameTime);
    Runtime::Frame();
  }
  EXPECT_EQ(Renderer::LastFrame().drawCalls, 1);
  EXPECT_THAT(Renderer::Capture().At(9, 9), IsColor("#ff0000"));
  Workers::Shutdown();
  Renderer::Close();
}

TEST_F(Drawing, APictureThatTakesOverTheDriversTextureOfAnotherShowsOnlyItself) {
  const SurfacelessContext context;
  Renderer::Open();
  const std::shared_ptr<Texture> blue = Texture::FromBitmap(Checkered({"b"}));
  std::shared_ptr<Texture> picture;
  // Captures by reference, so a picture set or cleared between frames takes effect in the next
  // one.
  Overlay([&](DrawList& list) {
    list.AddQuad(kInPlace, kScreen, {}, {blue.get()});
    if (picture) list.AddQuad(kInPlace, kScreen, {}, {picture.get()});
  });
  // An opaque picture ignores its alpha; a clear one of the same size that comes after it, once
  // the first has gone, must not.
  picture = Texture::FromBitmap(Checkered({"r"}, 64), {.format = PixelFormat::Rgb24});
  StepFrames();
  EXPECT_THAT(Renderer::Capture().At(9, 9), IsColor("#ff0000"));
  picture = nullptr;
  // Frames without the picture let its driver's texture become free before one of the same size
  // asks for it.
  StepFrames(2);
  Bitmap clear{64, 64};
  clear.pixels.assign(size_t(64) * 64, Pixel{255, 255, 255, 0});
  picture = Texture::FromBitmap(clear);
  StepFrames();
  // The new picture is white with an alpha of 0, so the blue below shows through. Were alpha still
  // ignored as for Rgb24, the screen would be white.
  EXPECT_THAT(Renderer::Capture().At(9, 9), IsColor("#0000ff"));
  Renderer::Close();
}

TEST_F(Drawing, EachFramesTrianglesShowWhileTheirBuffersComeRoundAndGrow) {
  const SurfacelessContext context;
  Renderer::Open();
  ASSERT_TRUE(GlStreamRing::IsSupported());
  int quads = 0;
  Color under;
  Color left;
  // Many quads over the whole screen in one colour, and the last over its left half in another.
  Overlay([&](DrawList& list) {
    for (int quad = 1; quad < quads; ++quad) list.AddQuad(kInPlace, kScreen, under);
    list.AddQuad(kInPlace, {0, 0, 100, 100}, left);
  });
  // A colour, and how it reads in hex.
  const auto colorOf = [](int frame, int salt) {
    // For frame 1 and salt 11 the parts are 48, 102 and 64, which read #306640. The steps are odd,
    // so no channel repeats within 256 frames, and triangles left from an earlier frame show as a
    // wrong colour.
    const auto part = [&](int step) { return (frame * step + salt) % 256; };
    const int red = part(37);
    const int green = part(91);
    const int blue = part(53);
    return std::pair(Color{float(red) / 255, float(green) / 255, float(blue) / 255},
                     fmt::format("#{:02x}{:02x}{:02x}", red, green, blue));
  };
  // A frame of a few, then frames that fill a third of the vertices' first buffer each, so that
  // it comes round; one larger than half of it, which makes it grow in the middle of a frame;
  // and frames left undrawn by a capture, which the driver may still be reading when their
  // bytes' turn comes round again.
  const int sizes[] = {2, 3000, 3000, 3000, 3000, 6000, 3000, 3000, 3000, 3000, 3000, 3000, 3000};
  for (int frame = 0; frame < std::ssize(sizes); ++frame) {
    quads = sizes[frame];
    std::string underColor;
    std::string leftColor;
    std::tie(under, underColor) = colorOf(frame, 11);
    std::tie(left, leftColor) = colorOf(frame, 200);
    StepFrames();
    // Frames 0 to 6, 9 and 12 are captured; 7, 8, 10 and 11 are only stepped.
    if (frame > 6 && frame % 3 != 0) continue;
    const Bitmap screen = Renderer::Capture();
    EXPECT_THAT(screen.At(150, 50), IsColor(underColor)) << "frame " << frame;
    EXPECT_THAT(screen.At(50, 50), IsColor(leftColor)) << "frame " << frame;
  }
  Renderer::Close();
}

TEST_F(Drawing, PicturesReachTheScreenThroughTheStagingBufferOrPastItWhenTooLarge) {
  const SurfacelessContext context;
  Renderer::Open();
  // The first fits in the driver's buffer for pictures, the second not, and the third comes
  // while the first two may still be on their way.
  std::vector<std::shared_ptr<Texture>> pictures;
  // At four bytes a pixel these take 16 KB, about 10 MB and 4 KB.
  for (const auto& [color, size] : {std::pair("r", 64), std::pair("g", 1600), std::pair("b", 32)}) {
    pictures.push_back(Texture::FromBitmap(Checkered({color}, size)));
  }
  Overlay([&](DrawList& list) {
    for (size_t i = 0; i < pictures.size(); ++i) {
      list.AddQuad(kInPlace, {float(i) * 60, 0, 50, 100}, {}, {pictures[i].get()});
    }
  });
  StepFrames();
  const Bitmap screen = Renderer::Capture();
  EXPECT_THAT(screen.At(25, 50), IsColor("#ff0000"));
  EXPECT_THAT(screen.At(85, 50), IsColor("#00ff00"));
  EXPECT_THAT(screen.At(145, 50), IsColor("#0000ff"));
  Renderer::Close();
}

TEST_F(Drawing, ACamerasSumsAgreeWithItsPicture) {
  Screen::Resize(200, 150);
  ShowScene(R"(
    - {name: Eye, position: [1, 4, -10], rotation: [20, -5, 0], scale: 3,
       Camera: {keepDesignArea: true}}
    - {name: Dot, position: [3, 1, 1], scale: 0.3, SpriteRenderer: {sprite: Block}})");
  Camera& camera = *Camera::Main();
  // The width of the view is 12.8 units on 200 pixels, measured with a camera that is itself
  // scaled by 3.
  EXPECT_FLOAT_EQ(camera.ViewSize(0).x, 12.8f);

  const Vec3 dot = Named("Dot").WorldPosition();
  for (const bool orthographic : {true, false}) {
    camera.orthographic = orthographic;
    const Vec3 onScreen = camera.WorldToScreen(dot);
    const Rect drawn = BoundsOf(Renderer::Capture(), IsColor("#ffffff"));
    // Compares the computed point with the middle of the white dot as drawn, to within one pixel.
    EXPECT_LT(glm::distance(drawn.Center(), Vec2(onScreen)), 1);
    // onScreen carries its depth as well, which is what lets one point be turned back into the
    // same place in the world.
    EXPECT_LT(glm::distance(camera.ScreenToWorld(onScreen), dot), 1e-3f);
    const Ray ray = camera.ScreenRay(onScreen);
    // Going along the ray by the plain distance reaches the dot only if the ray's direction has
    // unit length, whatever the camera's scale.
    EXPECT_LT(glm::distance(ray.At(glm::distance(ray.origin, dot)), dot), 1e-3f);
  }
}

}  // namespace
}  // namespace tesslo
