/// The tracing game's order of play and its small rules, without the screen: every stroke in
/// order with the broad pen, then all again with the narrow one; the phonics cards; the size of
/// the word panel.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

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

/// The word panel for a word picture `sizeWidth` wide: it grows in steps, so that words of about
/// one length share a panel.
Vec2 SetWordTextSize(float sizeWidth);

/// A card's text: the word's first letter in white, the rest in the card's own colour.
std::string PhonicsCardText(std::string_view word);

/// Which phonics cards the child has heard, and whether the done button may show or act.
class PhonicsCards {
 public:
  struct Tap {
    /// The card plays its word and swells; taps are ignored until `SoundEnded`.
    bool play = false;
    /// Every card has now been heard: the done button appears.
    bool showDone = false;
  };

  explicit PhonicsCards(size_t count) : phonicsCheck(count, false), isPlaySound(count, false) {}

  Tap OnClickButton(size_t card);
  void SoundEnded(size_t card);
  /// True for the first press of the done button only, so that the ending starts once.
  bool OnDoneClick();

  std::vector<bool> phonicsCheck;
  std::vector<bool> isPlaySound;
  bool isDoneShown = false;
  bool isDonePressed = false;
};

}  // namespace tesslo
