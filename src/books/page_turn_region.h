/// The rules of the two invisible regions over the halves of a book. A press starts nothing; a
/// drag begins only once the finger moves fast enough, in inches per second, and towards the other
/// half. From then on only that finger moves the page, until it lifts or vanishes.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace tesslo {

enum class PageSide { Left = 0, Right = 1 };

/// How closely a swipe must point along the turning direction: the cosine of the angle between.
inline constexpr float kDragPageDirectionThreshold = 0.65f;
inline constexpr float kDefaultDragThreshold = 1;
/// For a screen that reports no density.
inline constexpr float kFallbackScreenDpi = 96;

/// A left-half drag moves right, a right-half one left.
Vec2 DragDirection(PageSide side);
float ScreenDpiOr96(float reported);

/// A touch must be strictly faster than the threshold, the mouse at least as fast.
enum class SpeedTest { Faster, AtLeast };
/// Whether moving by `movement` pixels in `seconds` turns the page of `side`.
bool IsTurningSwipe(PageSide side, Vec2 movement, float seconds, float dpi, float threshold,
                    SpeedTest test);

struct RegionTouch {
  enum class Phase { Began, Moved, Stationary, Ended, Canceled };
  int finger = 0;
  Phase phase = Phase::Began;
  Vec2 position{0};
  /// Since the last frame, and that frame's length.
  Vec2 movement{0};
  float seconds = 0;
  /// From a touch pad or a remote: never turns a page.
  bool isIndirect = false;
};

struct RegionEvent {
  enum class Kind { Begin, Drag, End };
  Kind kind = Kind::Begin;
  Vec2 point{0};
  bool operator==(const RegionEvent&) const = default;
};

class PageTurnRegion {
 public:
  using Contains = std::function<bool(Vec2 screenPoint)>;

  PageTurnRegion(PageSide side, float dragThreshold, float dpi);

  /// Answers whether any touch is down. Appends what the reader is to hear.
  bool TouchStep(std::span<const RegionTouch> touches, const Contains& contains,
                 std::vector<RegionEvent>& events);
  /// Only for frames without touches. `realTime` in seconds.
  void MouseStep(Vec2 position, float realTime, bool isHeld, bool wentDown,
                 const Contains& contains, std::vector<RegionEvent>& events);

  bool IsDragging() const { return isDragging_; }
  PageSide Side() const { return side_; }

 private:
  static constexpr int kMouseFinger = -1;

  void Begin(int finger, Vec2 point, std::vector<RegionEvent>& events);
  void End(Vec2 point, std::vector<RegionEvent>& events);

  PageSide side_;
  float dragThreshold_;
  float dpi_;
  bool pressedInRegion_ = false;
  bool isDragging_ = false;
  int draggingFinger_ = kMouseFinger;
  Vec2 lastDragPoint_{0};
  Vec2 lastMousePosition_{0};
  float lastMouseUpdate_ = 0;
};

}  // namespace tesslo
