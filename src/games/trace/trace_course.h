/// The tracing game's order of play: every stroke in order with the broad pen, then all again with
/// the narrow one.
#pragma once

namespace tesslo {

class TraceCourse {
 public:
  enum class Next {
    /// Show and trace stroke `index`.
    Stroke,
    /// The first pass is over: change the pen and start again at stroke 0.
    SecondPass,
    /// The letter is traced twice.
    Finished,
  };

  explicit TraceCourse(int strokeMax) : indexMax(strokeMax) {}

  /// Called when the pen has traced stroke `index`.
  Next NextStep();

  /// The stroke being traced.
  int index = 0;
  int indexMax = 0;
  /// 0 in the first pass, 1 in the second.
  int mode = 0;
  bool isFinished = false;
};

}  // namespace tesslo
