#include <GLES3/gl3.h>

#include <fmt/format.h>

#include "engine/assets/assets.h"
#include "engine/render/camera.h"
#include "engine/render/surfaceless_context.h"
#include "tests/engine/render/render_test.h"

namespace tesslo {
namespace {

const Mat4 kInPlace(1);

/// Draws into a framebuffer of its own that keeps its picture between frames, as a window does
/// whose driver keeps the back buffer.
class KeptPicture : public RenderTest {
 protected:
  KeptPicture() {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(2, buffers_);
    MakeBuffers(Screen::Size());
    Renderer::Open({.framebuffer = framebuffer_, .keepsPicture = true});
  }
  ~KeptPicture() override {
    Renderer::Close();
    glDeleteRenderbuffers(2, buffers_);
    glDeleteFramebuffers(1, &framebuffer_);
  }

  /// New storage, whose pixels are the colour of a lost picture.
  void MakeBuffers(glm::ivec2 size) {
    glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers_[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              buffers_[1]);
    Lose();
  }
  void Lose() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(1, 0, 1, 1);
    glClearDepthf(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glClearDepthf(1);
  }

  Bitmap Read() {
    glFinish();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    Bitmap picture{Screen::Width(), Screen::Height()};
    picture.pixels.resize(size_t(picture.width) * picture.height);
    glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.pixels.data());
    return picture;
  }

  /// Steps a frame, and expects what it drew over the last to equal the same frame drawn whole.
  /// Gives the share of the target that it drew.
  double ExpectNextFrameAsIfWhole() {
    StepFrames();
    const Renderer::FrameStats drawnFrame = Renderer::LastFrame();
    const Bitmap kept = Read();
    Renderer::Invalidate();
    Renderer::Draw();
    const Bitmap whole = Read();
    int differing = 0;
    std::string first;
    for (int y = 0; y < whole.height; ++y) {
      for (int x = 0; x < whole.width; ++x) {
        if (kept.At(x, y) == whole.At(x, y)) continue;
        if (differing++ == 0) first = fmt::format(" first at {}, {}", x, y);
      }
    }
    EXPECT_EQ(differing, 0) << "pixels differ in frame " << frame << first;
    EXPECT_EQ(CountPixels(whole, IsColor("#ff00ff", 0)), 0);
    int64_t drawn = 0;
    for (const PixelRect& rect : drawnFrame.drawn) drawn += rect.Area();
    return double(drawn) / double(PixelRect::Whole(Screen::Size()).Area());
  }

  int frame = 0;

 private:
  SurfacelessContext context_;
  unsigned framebuffer_ = 0;
  unsigned buffers_[2]{};
};

TEST_F(KeptPicture, DrawsOnlyWhatChangedAndExactlyAsAWholeFrame) {
  AddAsset("Atlas", "Texture", Checkered({"rg..", "bwrr"}, 4).ToPng());
  AddAsset("Shape", "Texture", Checkered({".w", "ww"}).ToPng());
  AddDataAsset("Cube", "Mesh: {parts: [{size: 3}]}");
  ShowScene(R"(
    - {name: Eye, position: [0, 0, -10], Camera: {orthographicSize: 5, backgroundColor: "#204060"}}
    - {name: Ball, MeshRenderer: {mesh: {parts: [{shape: Sphere, size: 4, color: "#ff8000"}]}}}
    - {name: Wall, position: [3, 0, 2], MeshRenderer: {mesh: Cube}}
    - {name: Front, position: [2, 1, -3], SpriteRenderer: {sprite: {texture: Atlas}, size: 4}})");
  const auto atlas = Assets::Load<Texture>("Atlas");
  const auto shape = Sprite::Of(Assets::Load<Texture>("Shape"));
  Overlay([&](DrawList& list) {
    const float f = float(frame);
    list.AddQuad(kInPlace, {0, 0, 200, 30}, Color::White(), {atlas.get()});
    // Moving by fractions of a pixel, over what is drawn in the same batch.
    list.AddQuad(kInPlace, {10 + 3.5f * f, 5, 20, 20}, {1, 0, 0, 0.7f}, {atlas.get()});
    if (frame >= 2 && frame < 5) list.AddQuad(kInPlace, {120, 60, 30, 20}, {0, 0, 1, 0.5f});
    list.AddQuad(kInPlace, {60, 60, 30, 30}, Color::White().WithAlpha(0.1f * f));
    list.AddQuad(kInPlace, {150, 40, 5 + 4 * f, 5 + 3 * f}, {0, 1, 0});
    // Two that overlap change their order.
    const Rect first{80, 35, 20, 20};
    const Rect second{90, 40, 20, 20};
    list.AddQuad(kInPlace, frame < 3 ? first : second, {1, 1, 0, 0.6f});
    list.AddQuad(kInPlace, frame < 3 ? second : first, {0, 1, 1, 0.6f}, {atlas.get()});
    list.PushClip(kInPlace, {20, 60, 30, 30}, *shape);
    list.AddQuad(kInPlace, {15 + 2 * f, 55, 20, 20}, {0.5f, 0, 1});
    list.PopClip();
    // Joined into one call with the first of its texture, past what lies between.
    list.AddQuad(kInPlace, {170, 70, 20, 20}, Color::White(), {atlas.get()});
    list.AddQuad(kInPlace, {120, 85, 10, 10}, {0, 0, 0});
    list.AddQuad(kInPlace, {140 + 2 * f, 75, 12, 12}, Color::White(), {atlas.get()});
  });

  // Its pictures come in.
  StepFrames();
  std::vector<double> shares;
  for (frame = 1; frame <= 7; ++frame) {
    Named("Ball").SetLocalPosition({-6 + 0.7f * float(frame), 0.3f * float(frame % 3), 0});
    shares.push_back(ExpectNextFrameAsIfWhole());
  }
  frame = 7;
  // Each frame changes little, so each draws less than the whole.
  EXPECT_THAT(shares, testing::Each(testing::Lt(0.6)));
  // What stands still is not drawn again.
  EXPECT_FALSE(NextFrameChanges());
  Named("Wall").SetLocalPosition({3, 0.5f, 2});
  EXPECT_LT(ExpectNextFrameAsIfWhole(), 0.3);
}

TEST_F(KeptPicture, ALostOrResizedPictureIsDrawnWhole) {
  ShowScene(R"(
    - {name: Eye, position: [0, 0, -10], Camera: {orthographicSize: 5, backgroundColor: "#204060"}}
    - {name: Ball, MeshRenderer: {mesh: {parts: [{shape: Sphere, size: 4, color: "#ff8000"}]}}})");
  Overlay([&](DrawList& list) { list.AddQuad(kInPlace, {10.0f * float(frame), 5, 20, 20}, {}); });
  frame = 1;
  ExpectNextFrameAsIfWhole();

  // The system let the picture go and says so.
  Lose();
  Renderer::Invalidate();
  EXPECT_EQ(ExpectNextFrameAsIfWhole(), 1);

  // Resized, with nothing else changed.
  Screen::Resize(160, 90);
  MakeBuffers(Screen::Size());
  EXPECT_EQ(ExpectNextFrameAsIfWhole(), 1);
  frame = 2;
  EXPECT_LT(ExpectNextFrameAsIfWhole(), 0.5);
}

}  // namespace
}  // namespace tesslo
