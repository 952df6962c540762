/// How the tracing game ends, without the screen: the phonics cards that the child taps to hear
/// words with the letter, or else the panel with the word's picture.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace tesslo {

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
