#include "engine/render/gl_texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/core/heap.h"
#include "engine/core/workers.h"

namespace tesslo {
namespace {

using Source = TextureStore::Source;

GLenum StorageFormat(const TextureStore& store) {
  if (store.options.format == PixelFormat::Alpha8) return GL_R8;
  const bool isSmall = store.options.format == PixelFormat::Rgb565;
  return isSmall && store.source == Source::Passes ? GL_RGB565 : GL_RGBA8;
}

/// A few screens' worth of pictures, for a second or two.
constexpr size_t kPoolBytes = size_t(16) << 20;
constexpr int64_t kPoolFrames = 90;

void Set(GLenum parameter, GLint value) { glTexParameteri(GL_TEXTURE_2D, parameter, value); }

constexpr size_t kStagingAlignment = 16;
/// Names for new textures made ahead: more than a scene's first frame hands over.
constexpr size_t kNamesAhead = 32;

/// A whole picture's bytes go back to the system as they are freed, page by page, which the frame
/// that hands over a scene's pictures need not wait for.
void FreeOffTheFrame(std::vector<uint8_t> bytes) {
  if (bytes.size() < Heap::kLargeBlockBytes) return;
  Workers::Run([bytes = std::move(bytes)]() mutable {
    bytes = std::vector<uint8_t>();
    return Action();
  });
}

}  // namespace

GlTexturePool::~GlTexturePool() {
  Free(kept_.size());
  glDeleteTextures(GLsizei(names_.size()), names_.data());
}

void GlTexturePool::MakeNames() {
  const size_t had = names_.size();
  names_.resize(kNamesAhead);
  glGenTextures(GLsizei(kNamesAhead - had), names_.data() + had);
}

unsigned GlTexturePool::NewName() {
  if (names_.empty()) MakeNames();
  const unsigned name = names_.back();
  names_.pop_back();
  return name;
}

unsigned GlTexturePool::Take(const Kind& kind) {
  const auto found = std::ranges::find(kept_, kind, &Kept::kind);
  if (found == kept_.end()) return 0;
  const unsigned texture = found->texture;
  bytes_ -= BytesOf(kind);
  kept_.erase(found);
  return texture;
}

void GlTexturePool::Keep(const Kind& kind, unsigned texture) {
  if (BytesOf(kind) > kPoolBytes) {
    glDeleteTextures(1, &texture);
    return;
  }
  kept_.push_back({kind, texture, frame_});
  bytes_ += BytesOf(kind);
  size_t oldest = 0;
  for (size_t bytes = bytes_; bytes > kPoolBytes; ++oldest) bytes -= BytesOf(kept_[oldest].kind);
  Free(oldest);
}

void GlTexturePool::Age() {
  ++frame_;
  // At the start of a frame the driver's thread has little left to catch up with.
  if (names_.size() < kNamesAhead / 2) MakeNames();
  const auto fresh = std::ranges::find_if(
      kept_, [&](const Kept& kept) { return frame_ - kept.keptAt <= kPoolFrames; });
  Free(size_t(fresh - kept_.begin()));
}

void GlTexturePool::Free(size_t count) {
  for (size_t i = 0; i < count; ++i) {
    glDeleteTextures(1, &kept_[i].texture);
    bytes_ -= BytesOf(kept_[i].kind);
  }
  kept_.erase(kept_.begin(), kept_.begin() + ptrdiff_t(count));
}

size_t GlTexturePool::BytesOf(const Kind& kind) {
  const size_t pixelBytes = kind.format == GL_R8 ? 1 : kind.format == GL_RGB565 ? 2 : 4;
  // The smaller levels add a third at most.
  const size_t levels = kind.levels > 1 ? 4 : 3;
  return size_t(kind.size.x) * kind.size.y * pixelBytes * levels / 3;
}

GlTexture::GlTexture(const std::shared_ptr<TextureStore>& store, GlTexturePool& pool)
    : store_(store), pool_(pool), isPooled_(store->source == Source::Picture), size_(store->size) {
  const TextureOptions& options = store->options;
  kind_ = {size_, options.mipmaps ? int(std::bit_width(unsigned(std::max(size_.x, size_.y)))) : 1,
           StorageFormat(*store)};
  texture_ = isPooled_ ? pool_.Take(kind_) : 0;
  const bool isNew = texture_ == 0;
  if (isNew) texture_ = pool_.NewName();
  Bind(0);
  if (isNew) glTexStorage2D(GL_TEXTURE_2D, kind_.levels, kind_.format, size_.x, size_.y);
  Set(GL_TEXTURE_MIN_FILTER, options.mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
  for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
    Set(axis, options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  }
  const bool isAlpha = options.format == PixelFormat::Alpha8;
  // All four, since a texture taken over from the pool keeps the settings of its last picture.
  Set(GL_TEXTURE_SWIZZLE_R, GL_RED);
  Set(GL_TEXTURE_SWIZZLE_G, isAlpha ? GL_RED : GL_GREEN);
  Set(GL_TEXTURE_SWIZZLE_B, isAlpha ? GL_RED : GL_BLUE);
  Set(GL_TEXTURE_SWIZZLE_A, isAlpha ? GL_RED : options.IsOpaque() ? GL_ONE : GL_ALPHA);
}

GlTexture::~GlTexture() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteRenderbuffers(1, &depth_);
  // One that never got its picture has nothing worth keeping.
  if (isPooled_ && isFilled_) {
    pool_.Keep(kind_, texture_);
  } else {
    glDeleteTextures(1, &texture_);
  }
}

void GlTexture::Upload(TextureStore& store, const std::shared_ptr<GlFence>& readBy,
                       GlStreamRing* staging) {
  // Its bytes are gone once the driver has them; a later revision only asks for a new frame.
  if (isFilled_ && store.source == Source::Picture) return;
  store.FinishDecoding();
  const size_t rowBytes = store.PixelBytes() * size_.x;
  const int from = isFilled_ ? store.changedFrom : 0;
  const int to = isFilled_ ? store.changedTo : size_.y;
  const GLenum format = store.PixelBytes() == 1 ? GL_RED : GL_RGBA;
  Bind(0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (const std::shared_ptr<PictureBuffer> shown = std::exchange(store.shownBuffer, {})) {
    Show(*shown, format, readBy);
  } else if (from < to) {
    // A damaged picture has no bytes, and shows as nothing, as does a blank one never updated.
    store.bytes.resize(store.PictureBytes());
    const std::span<const uint8_t> rows(store.bytes.data() + rowBytes * from,
                                        rowBytes * (to - from));
    size_t offset = 0;
    const std::span<std::byte> room =
        staging && !rows.empty() ? staging->Reserve(rows.size(), kStagingAlignment, readBy, offset)
                                 : std::span<std::byte>();
    // Without, a driver with a thread of its own has the app's thread wait until that thread has
    // caught up, and copy the bytes itself, into texture memory that is often fresh.
    const bool isStaged = !rows.empty() && room.size() == rows.size();
    if (isStaged) std::memcpy(room.data(), rows.data(), rows.size());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, from, size_.x, to - from, format, GL_UNSIGNED_BYTE,
                    isStaged ? GlOffset(offset) : rows.data());
    if (isStaged) glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
  }
  if (store.lendsPictures && !ring_ && GlPictureRing::IsSupported()) {
    ring_ = std::make_shared<GlPictureRing>(store.PictureBytes());
    store.lender = ring_;
  }
  // The driver may still read a buffer that it was told to copy: it frees it after that.
  if (!store.lendsPictures && ring_ && !ring_->IsLent()) ring_.reset();
  if (store.options.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  isFilled_ = true;
  store.changedFrom = store.changedTo = 0;
  // Whole pictures come in buffers to such a texture, so its own bytes are not needed again.
  if (store.source == Source::Picture || store.lendsPictures) {
    FreeOffTheFrame(std::move(store.bytes));
  }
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
