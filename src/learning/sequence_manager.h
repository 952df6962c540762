/// The frame around every exercise: the narrator's intro before the game and the outro after it.
/// Only the switch for the intro lives here so far; the frame comes with it.
#pragma once

namespace tesslo {

class SequenceManager {
 public:
  static inline bool showStart = true;
  static void ShowStart(bool value) { showStart = value; }
};

}  // namespace tesslo
