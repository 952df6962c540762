#include "engine/render/gl_texture_stream.h"

#include <EGL/egl.h>
#include <GLES3/gl3.h>

#include <bit>
#include <cstring>

namespace tesslo {
namespace {

// From the driver's extension for buffers of fixed size that can stay mapped.
constexpr GLbitfield kMapPersistent = 0x0040;
constexpr GLbitfield kMapCoherent = 0x0080;
constexpr GLbitfield kMapping = GL_MAP_WRITE_BIT | kMapPersistent | kMapCoherent;
using BufferStorage = void (*)(GLenum target, GLsizeiptr size, const void* data, GLbitfield flags);

BufferStorage StorageCall() {
  static const auto call = reinterpret_cast<BufferStorage>(
      eglGetProcAddress("glBufferStorageEXT"));  // NOLINT: the driver's own form.
  return call;
}

GLsync AsSync(void* sync) { return static_cast<GLsync>(sync); }

constexpr GLuint64 kSecondInNanoseconds = 1'000'000'000;

}  // namespace

GlFence::~GlFence() {
  if (sync_) glDeleteSync(AsSync(sync_));
}

void GlFence::Place() {
  if (!sync_) sync_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

bool GlFence::IsPassed() {
  if (isPassed_ || !sync_) return isPassed_;
  const GLenum state = glClientWaitSync(AsSync(sync_), 0, 0);
  isPassed_ = state == GL_ALREADY_SIGNALED || state == GL_CONDITION_SATISFIED;
  return isPassed_;
}

void GlFence::Wait() {
  // A second at a time, so that a driver that has stopped shows as a frame that never ends rather
  // than as a wait in a call that has no end.
  while (!isPassed_ && sync_) {
    const GLenum state =
        glClientWaitSync(AsSync(sync_), GL_SYNC_FLUSH_COMMANDS_BIT, kSecondInNanoseconds);
    isPassed_ =
        state == GL_ALREADY_SIGNALED || state == GL_CONDITION_SATISFIED || state == GL_WAIT_FAILED;
  }
}

bool GlPictureRing::IsSupported() {
  // Asked once: each question to a driver with a thread of its own waits for that thread, and a
  // texture asks at every upload until it has a ring.
  static const bool isSupported = [] {
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return StorageCall() && extensions && std::strstr(extensions, "GL_EXT_buffer_storage");
  }();
  return isSupported;
}

GlPictureRing::GlPictureRing(size_t bytes) {
  for (Slot& slot : slots_) {
    auto buffer = std::make_shared<PictureBuffer>();
    glGenBuffers(1, &buffer->driverBuffer);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, buffer->driverBuffer);
    StorageCall()(GL_PIXEL_UNPACK_BUFFER, GLsizeiptr(bytes), nullptr, kMapping);
    void* mapped = glMapBufferRange(GL_PIXEL_UNPACK_BUFFER, 0, GLsizeiptr(bytes), kMapping);
    if (mapped) buffer->pixels = {static_cast<uint8_t*>(mapped), bytes};
    slot.buffer = std::move(buffer);
  }
  glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
}

GlPictureRing::~GlPictureRing() {
  // The renderer keeps a ring until no worker writes into it, and closes after the workers end.
  for (const Slot& slot : slots_) glDeleteBuffers(1, &slot.buffer->driverBuffer);
}

std::shared_ptr<PictureBuffer> GlPictureRing::Lend() {
  for (Slot& slot : slots_) {
    if (slot.buffer.use_count() > 1 || slot.buffer->pixels.empty()) continue;
    if (slot.readBy && !slot.readBy->IsPassed()) continue;
    slot.readBy.reset();
    return slot.buffer;
  }
  return nullptr;
}

bool GlPictureRing::Holds(const PictureBuffer& buffer) const {
  return std::ranges::any_of(slots_,
                             [&](const Slot& slot) { return slot.buffer.get() == &buffer; });
}

void GlPictureRing::CopyToTexture(const PictureBuffer& buffer, glm::ivec2 size, unsigned format,
                                  const std::shared_ptr<GlFence>& readBy) {
  for (Slot& slot : slots_) {
    if (slot.buffer.get() == &buffer) slot.readBy = readBy;
  }
  glBindBuffer(GL_PIXEL_UNPACK_BUFFER, buffer.driverBuffer);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.x, size.y, format, GL_UNSIGNED_BYTE, nullptr);
  glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
}

bool GlPictureRing::IsLent() const {
  return std::ranges::any_of(slots_, [](const Slot& slot) { return slot.buffer.use_count() > 1; });
}

bool GlStreamRing::IsSupported() { return GlPictureRing::IsSupported(); }

GlStreamRing::GlStreamRing(unsigned target, size_t bytes, Growth growth)
    : target_(target), growth_(growth) {
  Make(bytes);
  if (growth == Growth::Fixed && mapped_) std::memset(mapped_, 0, capacity_);
}

GlStreamRing::~GlStreamRing() { Release(); }

void GlStreamRing::Make(size_t bytes) {
  // Draws already queued keep reading the old buffer: the driver frees it only after them.
  Release();
  capacity_ = bytes;
  glGenBuffers(1, &buffer_);
  glBindBuffer(target_, buffer_);
  StorageCall()(target_, GLsizeiptr(bytes), nullptr, kMapping);
  mapped_ = static_cast<std::byte*>(glMapBufferRange(target_, 0, GLsizeiptr(bytes), kMapping));
  written_ = read_ = 0;
}

void GlStreamRing::Release() {
  frames_.clear();
  if (buffer_) glDeleteBuffers(1, &buffer_);
  buffer_ = 0;
  mapped_ = nullptr;
}

std::span<std::byte> GlStreamRing::Reserve(size_t bytes, size_t alignment,
                                           const std::shared_ptr<GlFence>& readBy, size_t& offset) {
  for (;;) {
    if (!mapped_) return {};
    const uint64_t lap = written_ - written_ % capacity_;
    const size_t aligned = (size_t(written_ % capacity_) + alignment - 1) / alignment * alignment;
    // Bytes that would run past the end start again at the beginning; those skipped count as taken.
    const uint64_t begin = aligned + bytes <= capacity_ ? lap + aligned : lap + capacity_;
    const uint64_t end = begin + bytes;
    const bool isFixed = growth_ == Growth::Fixed;
    const bool isSmall = bytes <= (isFixed ? capacity_ : capacity_ / 2);
    if (isSmall && end - read_ <= capacity_) {
      glBindBuffer(target_, buffer_);
      if (frames_.empty() || frames_.back().readBy != readBy) frames_.push_back({readBy, end});
      frames_.back().end = end;
      offset = size_t(begin % capacity_);
      written_ = end;
      frameBytes_ += bytes;
      return {mapped_ + offset, bytes};
    }
    // Asking the driver whether it has read more would wait for its thread in mid-frame.
    if (isFixed) return {};
    if (!isSmall || frames_.empty() || !frames_.front().readBy->IsPlaced()) {
      // What is in the way is this frame's own: a larger ring takes it all.
      Make(std::bit_ceil(std::max(3 * (frameBytes_ + bytes), 2 * capacity_)));
      continue;
    }
    frames_.front().readBy->Wait();
    read_ = frames_.front().end;
    frames_.pop_front();
  }
}

void GlStreamRing::StartFrame() {
  while (!frames_.empty() && frames_.front().readBy->IsPassed()) {
    read_ = frames_.front().end;
    frames_.pop_front();
  }
  largestFrame_ = std::max(largestFrame_, std::exchange(frameBytes_, 0));
  if (growth_ == Growth::AsNeeded && 3 * largestFrame_ > capacity_) {
    Make(std::bit_ceil(3 * largestFrame_));
  }
}

}  // namespace tesslo
