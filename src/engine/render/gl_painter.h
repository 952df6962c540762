/// Draws passes through the current OpenGL ES 3 context. Internal to the renderer.
#pragma once

#include <unordered_map>

#include "engine/render/damage.h"
#include "engine/render/gl_programs.h"
#include "engine/render/gl_texture.h"
#include "engine/render/mesh_shader.h"

namespace tesslo {

class GlPainter {
 public:
  /// Draws the window into `windowFramebuffer`, the driver's own by default.
  explicit GlPainter(unsigned windowFramebuffer = 0);
  ~GlPainter();

  /// With `waitsForPictures`, every picture is decoded before the frame is drawn. Only the pixels
  /// inside `rects`, which do not overlap, are drawn.
  void DrawWindow(std::span<const Pass> passes, glm::ivec2 size, bool waitsForPictures,
                  std::span<const PixelRect> rects);
  /// The picture of a render texture's store.
  Bitmap Read(const std::shared_ptr<TextureStore>& target);
  /// Frees the driver's copies of the textures that are gone.
  void DropOrphans();
  /// How many there were since the last call.
  int TakeDrawCalls() { return std::exchange(drawCalls_, 0); }

 private:
  /// Before the first texture of a frame or of a picture read back.
  void BeginDrawing(bool waitsForPictures);
  /// Uploads the texture, or draws it, if it has changed.
  GlTexture& Refresh(const std::shared_ptr<TextureStore>& store);
  void RefreshTexturesOf(std::span<const Pass> passes);
  /// Into the bound target, inside `rects`; `target` is none for the window.
  void DrawPasses(std::span<const Pass> passes, glm::ivec2 size, const TextureStore* target,
                  std::span<const PixelRect> rects);
  void DrawPass(const Pass& pass, glm::ivec2 size, const TextureStore* target,
                std::span<const PixelRect> rects);
  /// The pass's batches that reach `rect`, as the whole pass would draw them there; the depth
  /// matters only where `meetsMeshes`.
  void DrawBatchesIn(const Pass& pass, const PixelRect& rect, const TextureStore* target,
                     bool meetsMeshes);
  void DrawMesh(const Pass& pass, const Batch& batch);
  void DrawWaitingRims();
  /// The pass's triangles, and with `withMeshes` those that the mesh shader made of its meshes.
  void Send(const Pass& pass, bool withMeshes);
  /// Into the rings; false where they cannot take them.
  bool SendThroughRings(const Pass& pass, bool withMeshes);
  /// Names where the bound vertex buffer's vertices start.
  static void DescribeVertices(size_t start);
  /// With `isOneToOne`, the picture is read at its nearest texel, which is cheaper.
  void DrawTriangles(const TextureUse& texture, const ShapeMask* mask, IndexRange range,
                     bool isOneToOne = false);

  unsigned windowFramebuffer_ = 0;
  GlPrograms programs_;
  /// Before the textures, which go back to it.
  GlTexturePool pool_;
  std::unordered_map<const TextureStore*, GlTexture> textures_;
  MeshShader meshShader_;
  /// A rim blends with what lies behind it, so it waits until the solid meshes are all there.
  std::vector<std::pair<const TextureUse*, IndexRange>> waitingRims_;
  /// Where each batch of the pass being drawn reaches, and where its meshes do.
  std::vector<PixelRect> batchRects_;
  std::vector<PixelRect> meshRects_;
  /// Where the driver can keep them mapped, the passes' triangles go through these; elsewhere
  /// through the two buffers below, filled anew for each pass.
  std::unique_ptr<GlStreamRing> vertexRing_;
  std::unique_ptr<GlStreamRing> indexRing_;
  /// Pictures' bytes, which then reach their textures on the driver's thread.
  std::unique_ptr<GlStreamRing> pictureRing_;
  /// Nearest filtering, for pictures that repeat and for those that do not; and the one bound.
  unsigned nearestSamplers_[2]{};
  unsigned boundSampler_ = 0;
  unsigned vertexBuffer_ = 0;
  unsigned indexBuffer_ = 0;
  /// Where the pass's indices start in the bound buffer.
  size_t indexStart_ = 0;
  int drawCalls_ = 0;
  /// As the renderer asks for the window, and always for a picture read back.
  bool waitsForPictures_ = true;
  /// Leaves whole pictures handed over in a buffer for later in the frame.
  bool defersPictures_ = false;
  /// Placed at the start of the next frame, after the pictures and triangles that this one hands
  /// over.
  std::shared_ptr<GlFence> readBy_ = std::make_shared<GlFence>();
  /// Rings of textures that have gone, while a worker may still write into them.
  std::vector<std::shared_ptr<GlPictureRing>> lentRings_;
};

}  // namespace tesslo
