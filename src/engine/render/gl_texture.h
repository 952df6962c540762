/// The graphics driver's copy of one texture. Internal to the renderer.
#pragma once

#include "engine/render/gl_texture_stream.h"

namespace tesslo {

class GlTexture {
 public:
  explicit GlTexture(const std::shared_ptr<TextureStore>& store);
  GlTexture(const GlTexture&) = delete;
  ~GlTexture();

  bool IsOrphan() const { return store_.expired(); }
  /// True once for each revision of the store.
  bool TakeChange(const TextureStore& store) {
    return std::exchange(revision_, store.revision) != store.revision;
  }
  /// A picture shown through a buffer of the driver's is read by the time `readBy` is passed.
  void Upload(TextureStore& store, const std::shared_ptr<GlFence>& readBy);
  void Bind(int unit) const;
  /// Makes it what is drawn into. It gets depth and stencil only once it needs them.
  void BindAsTarget(bool needsDepth);

  /// For the painter to keep until no worker writes into it.
  std::shared_ptr<GlPictureRing> TakeRing() { return std::move(ring_); }

  /// Its picture is still being decoded, so what would show it is left out of the frame.
  bool isAwaited = false;

 private:
  void Show(const PictureBuffer& shown, unsigned format, const std::shared_ptr<GlFence>& readBy);

  std::weak_ptr<TextureStore> store_;
  glm::ivec2 size_;
  uint64_t revision_ = 0;
  bool isFilled_ = false;
  unsigned texture_ = 0;
  unsigned framebuffer_ = 0;
  unsigned depth_ = 0;
  std::shared_ptr<GlPictureRing> ring_;
};

}  // namespace tesslo
