/// Whole pictures on their way to a texture through buffers of the driver's that stay mapped: a
/// worker writes the next picture straight into one, and the app's thread only names the buffer to
/// copy from, which a driver with a thread of its own does there. Internal to the renderer.
#pragma once

#include <array>

#include "engine/render/texture_store.h"

namespace tesslo {

/// A point in the stream of calls to the driver, and whether the driver has passed it.
class GlFence {
 public:
  GlFence() = default;
  GlFence(const GlFence&) = delete;
  ~GlFence();

  /// After the calls made so far. Placing it costs a wait for the driver's thread to catch up, so
  /// it is placed at the start of a frame, when there is little to catch up with.
  void Place();
  /// Never waits; false until placed.
  bool IsPassed();

 private:
  void* sync_ = nullptr;
  bool isPassed_ = false;
};

class GlPictureRing : public PictureLender {
 public:
  /// Whether the driver can keep a buffer mapped while it reads it.
  static bool IsSupported();

  /// For pictures of `bytes` each.
  explicit GlPictureRing(size_t bytes);
  GlPictureRing(const GlPictureRing&) = delete;
  ~GlPictureRing() override;

  /// A buffer that neither a worker nor the driver holds, if there is one.
  std::shared_ptr<PictureBuffer> Lend() override;
  bool Holds(const PictureBuffer& buffer) const;
  /// Has the driver copy `buffer`, one that it holds, into the bound texture. `readBy` is placed
  /// later; until it is passed, the buffer is not lent again.
  void CopyToTexture(const PictureBuffer& buffer, glm::ivec2 size, unsigned format,
                     const std::shared_ptr<GlFence>& readBy);
  /// True while a worker may still write into one of its buffers.
  bool IsLent() const;

 private:
  /// Three: one that a worker fills, one that waits to be shown, and one that the driver reads.
  static constexpr size_t kBuffers = 3;

  struct Slot {
    std::shared_ptr<PictureBuffer> buffer;
    std::shared_ptr<GlFence> readBy;
  };
  std::array<Slot, kBuffers> slots_;
};

}  // namespace tesslo
