#include "engine/render/gl_texture.h"

#include <GLES3/gl3.h>

#include <bit>

namespace tesslo {
namespace {

using Source = TextureStore::Source;

GLenum StorageFormat(const TextureStore& store) {
  if (store.options.format == PixelFormat::Alpha8) return GL_R8;
  const bool isSmall = store.options.format == PixelFormat::Rgb565;
  return isSmall && store.source == Source::Passes ? GL_RGB565 : GL_RGBA8;
}

void Set(GLenum parameter, GLint value) { glTexParameteri(GL_TEXTURE_2D, parameter, value); }

}  // namespace

GlTexture::GlTexture(const std::shared_ptr<TextureStore>& store)
    : store_(store), size_(store->size) {
  const TextureOptions& options = store->options;
  const int levels = options.mipmaps ? std::bit_width(unsigned(std::max(size_.x, size_.y))) : 1;
  glGenTextures(1, &texture_);
  Bind(0);
  glTexStorage2D(GL_TEXTURE_2D, levels, StorageFormat(*store), size_.x, size_.y);
  Set(GL_TEXTURE_MIN_FILTER, options.mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
  for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
    Set(axis, options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  }
  if (options.format == PixelFormat::Alpha8) {
    for (const GLenum channel :
         {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A}) {
      Set(channel, GL_RED);
    }
  } else if (options.IsOpaque()) {
    Set(GL_TEXTURE_SWIZZLE_A, GL_ONE);
  }
}

GlTexture::~GlTexture() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteRenderbuffers(1, &depth_);
  glDeleteTextures(1, &texture_);
}

void GlTexture::Upload(TextureStore& store, const std::shared_ptr<GlFence>& readBy) {
  // Its bytes are gone once the driver has them; a later revision only asks for a new frame.
  if (isFilled_ && store.source == Source::Picture) return;
  store.FinishDecoding();
  const size_t rowBytes = store.PixelBytes() * size_.x;
  // A damaged picture has no bytes, and shows as nothing.
  store.bytes.resize(rowBytes * size_.y);
  const int from = isFilled_ ? store.changedFrom : 0;
  const int to = isFilled_ ? store.changedTo : size_.y;
  const GLenum format = store.PixelBytes() == 1 ? GL_RED : GL_RGBA;
  Bind(0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (const std::shared_ptr<PictureBuffer> shown = std::exchange(store.shownBuffer, {})) {
    Show(*shown, format, readBy);
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, from, size_.x, to - from, format, GL_UNSIGNED_BYTE,
                    store.bytes.data() + rowBytes * from);
  }
  if (store.lendsPictures && !ring_ && GlPictureRing::IsSupported()) {
    ring_ = std::make_shared<GlPictureRing>(store.bytes.size());
    store.lender = ring_;
  }
  if (store.options.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  isFilled_ = true;
  store.changedFrom = store.changedTo = 0;
  if (store.source == Source::Picture) store.bytes = std::vector<uint8_t>();
}

void GlTexture::Show(const PictureBuffer& shown, unsigned format,
                     const std::shared_ptr<GlFence>& readBy) {
  if (ring_ && ring_->Holds(shown)) return ring_->CopyToTexture(shown, size_, format, readBy);
  // A buffer of a renderer that has closed since is not the driver's any more.
  if (shown.driverBuffer) return;
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size_.x, size_.y, format, GL_UNSIGNED_BYTE,
                  shown.pixels.data());
}

void GlTexture::Bind(int unit) const {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, texture_);
}

void GlTexture::BindAsTarget(bool needsDepth) {
  const bool isNew = !framebuffer_;
  if (isNew) glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  if (isNew) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  }
  if (!needsDepth || depth_) return;
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size_.x, size_.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

}  // namespace tesslo
