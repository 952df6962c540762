/// Bytes on their way to the driver through buffers of its own that stay mapped: whole pictures,
/// which a worker writes straight into one while the app's thread only names the buffer to copy
/// from, other pictures' bytes, which the app's thread copies into one, and each pass's triangles,
/// which the app's thread writes where the driver reads them.
/// Either way a driver with a thread of its own does no copy of them on the app's thread, and the
/// bytes need not pass through its queue of calls. Internal to the renderer.
#pragma once

#include <array>
#include <deque>

#include "engine/render/texture_store.h"

namespace tesslo {

/// GL takes an offset into the bound buffer in the place of a pointer.
inline const void* GlOffset(size_t bytes) {
  return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr): GL's own form.
}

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
  /// Until the driver has passed it; it must have been placed.
  void Wait();
  bool IsPlaced() const { return sync_ != nullptr; }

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

/// A buffer of the driver's, mapped once, into which the calls of several frames write their bytes
/// one after another, coming round to the start again once the driver has read what lies there.
class GlStreamRing {
 public:
  /// Whether the driver can keep a buffer mapped while it reads it.
  static bool IsSupported();

  enum class Growth {
    /// To three times the largest frame, waiting for the driver where an earlier frame's bytes
    /// are in the way.
    AsNeeded,
    /// Never, nor waiting: what does not fit gets no room. Its memory is touched as it is made,
    /// so that no write into it later meets a page the system has yet to give.
    Fixed,
  };

  /// For `target`, such as the vertices' or the indices' buffer, starting at `bytes`.
  GlStreamRing(unsigned target, size_t bytes, Growth growth = Growth::AsNeeded);
  GlStreamRing(const GlStreamRing&) = delete;
  ~GlStreamRing();

  /// Room for `bytes` at a multiple of `alignment` in the buffer, which is left bound. The room is
  /// the caller's to fill until the next call, and the driver's to read until it passes `readBy`,
  /// which the caller places later; `offset` is where the room starts in the buffer. Waits for the
  /// driver only where it has not yet read the room of an earlier frame, which a ring kept at three
  /// frames' size rarely meets. Empty if the driver did not map the buffer, and in a fixed ring if
  /// the bytes do not fit now.
  std::span<std::byte> Reserve(size_t bytes, size_t alignment,
                               const std::shared_ptr<GlFence>& readBy, size_t& offset);
  /// At the start of a frame, once the fences of the frames before are placed: takes back what the
  /// driver has read, and grows if the largest frame so far would not fit in the ring three times.
  void StartFrame();

 private:
  /// Bytes up to `end` in `written_`'s count, read once the driver has passed `readBy`.
  struct Written {
    std::shared_ptr<GlFence> readBy;
    uint64_t end = 0;
  };
  void Make(size_t bytes);
  void Release();

  unsigned target_;
  Growth growth_;
  unsigned buffer_ = 0;
  std::byte* mapped_ = nullptr;
  size_t capacity_ = 0;
  /// Bytes taken since the ring was made, including those skipped at its end when it comes round.
  uint64_t written_ = 0;
  /// All bytes before this the driver has read.
  uint64_t read_ = 0;
  /// Taken in this frame, and in the largest frame so far, without those skipped.
  size_t frameBytes_ = 0;
  size_t largestFrame_ = 0;
  std::deque<Written> frames_;
};

}  // namespace tesslo
