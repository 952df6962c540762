/*
 * Hands out the store that cameras draw into, made on first use and again once width, height or
 * format no longer match it. A shown picture takes precedence until Release.
 */
#include "engine/render/render_texture.h"

#include "engine/render/texture_store.h"

namespace tesslo {

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, PixelFormat format) {
  auto texture = std::make_shared<RenderTexture>();
  texture->width = width;
  texture->height = height;
  texture->format = format;
  return texture;
}

void RenderTexture::Release() {
  // Two textures that show each other would otherwise keep each other alive.
  if (store_) store_->passes.clear();
  store_.reset();
  shown_.reset();
}

const std::shared_ptr<TextureStore>& RenderTexture::Store() const {
  if (shown_) return shown_;
  // Sizes below 1 are raised, so 0 by 64 gives a store of 1 by 64.
  const glm::ivec2 size = glm::max(glm::ivec2(width, height), 1);
  if (!store_ || store_->size != size || store_->options.format != format) {
    store_ = std::make_shared<TextureStore>(TextureStore::Source::Passes, size,
                                            TextureOptions{.format = format});
  }
  return store_;
}

}  // namespace tesslo
