#include "engine/render/gl_texture_stream.h"

#include <EGL/egl.h>
#include <GLES3/gl3.h>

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

}  // namespace tesslo
