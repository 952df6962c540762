/// The graphics driver's copy of one texture. Internal to the renderer.
#pragma once

#include "engine/render/gl_texture_stream.h"

namespace tesslo {

/// The driver's textures of whole pictures that have gone, kept a little while for new ones of the
/// same size and format. A screen that opens again brings the same pictures, and a driver clears
/// and maps the memory of every texture it makes.
class GlTexturePool {
 public:
  struct Kind {
    glm::ivec2 size;
    int levels = 1;
    unsigned format = 0;
    bool operator==(const Kind&) const = default;
  };

  GlTexturePool() = default;
  GlTexturePool(const GlTexturePool&) = delete;
  ~GlTexturePool();
  /// A kept texture of that kind, or 0.
  unsigned Take(const Kind& kind);
  void Keep(const Kind& kind, unsigned texture);
  /// Once a frame, at its start: lets go of what has waited too long, and has names for new
  /// textures made ahead.
  void Age();
  /// A name for a new texture. Asking the driver for one waits for its thread to catch up with
  /// all that is queued, such as the copy of the picture before; a name made ahead does not.
  unsigned NewName();

 private:
  struct Kept {
    Kind kind;
    unsigned texture;
    int64_t keptAt;
  };
  void Free(size_t count);
  /// Up to the number kept ahead.
  void MakeNames();
  static size_t BytesOf(const Kind& kind);

  std::vector<Kept> kept_;
  size_t bytes_ = 0;
  int64_t frame_ = 0;
  std::vector<unsigned> names_;
};

class GlTexture {
 public:
  GlTexture(const std::shared_ptr<TextureStore>& store, GlTexturePool& pool);
  GlTexture(const GlTexture&) = delete;
  ~GlTexture();

  bool IsOrphan() const { return store_.expired(); }
  /// True once for each revision of the store.
  bool TakeChange(const TextureStore& store) {
    return std::exchange(revision_, store.revision) != store.revision;
  }
  /// A picture shown through a buffer of the driver's, or its bytes copied into `staging`, are
  /// read by the time `readBy` is passed. Bytes that fit in `staging` go through it, so that the
  /// driver copies them into the texture on its own thread.
  void Upload(TextureStore& store, const std::shared_ptr<GlFence>& readBy, GlStreamRing* staging);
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
  GlTexturePool& pool_;
  GlTexturePool::Kind kind_;
  /// Only whole pictures go back to the pool; what was drawn into keeps its attachments.
  bool isPooled_;
  glm::ivec2 size_;
  uint64_t revision_ = 0;
  bool isFilled_ = false;
  unsigned texture_ = 0;
  unsigned framebuffer_ = 0;
  unsigned depth_ = 0;
  std::shared_ptr<GlPictureRing> ring_;
};

}  // namespace tesslo
