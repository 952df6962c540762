/// The frame around every exercise: for now only whether its intro plays. The frame itself comes
/// with this header's full version.
#pragma once

namespace tesslo {

class SequenceManager {
 public:
  static inline bool showStart = true;
  static void ShowStart(bool value) { showStart = value; }
};

}  // namespace tesslo
