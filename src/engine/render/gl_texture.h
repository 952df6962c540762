/// The graphics driver's copy of one texture. Internal to the renderer.
#pragma once

#include "engine/render/texture_store.h"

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
  void Upload(TextureStore& store);
  void Bind(int unit) const;
  /// Makes it what is drawn into. It gets depth and stencil only once it needs them.
  void BindAsTarget(bool needsDepth);

 private:
  std::weak_ptr<TextureStore> store_;
  glm::ivec2 size_;
  uint64_t revision_ = 0;
  bool isFilled_ = false;
  unsigned texture_ = 0;
  unsigned framebuffer_ = 0;
  unsigned depth_ = 0;
};

}  // namespace tesslo
