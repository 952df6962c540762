/*
 * Holds the ending's rules as plain values: the panel's size, a card's text and which taps count.
 * In PhonicsCards a tap on a card that is still playing is refused, so SoundEnded must come
 * between two taps of one card.
 */
#include "games/trace/trace_ending.h"

#include <algorithm>
#include <cmath>

#include "engine/core/strings.h"

namespace tesslo {
namespace {

constexpr float kPanelMargin = 200;
constexpr float kPanelFirstWidth = 384;
constexpr float kPanelWidthStep = 46;
constexpr float kPanelHeight = 203;

}  // namespace

Vec2 SetWordTextSize(float sizeWidth) {
  const float over = sizeWidth + kPanelMargin - kPanelFirstWidth;
  if (!std::isfinite(over) || over < 0) return {kPanelFirstWidth, kPanelHeight};
  // A width of 200 leaves 16 over, which adds one step and gives 430; a width of 184 leaves 0 over
  // and also gives 430.
  return {kPanelFirstWidth + kPanelWidthStep * (std::floor(over / kPanelWidthStep) + 1),
          kPanelHeight};
}

std::string PhonicsCardText(std::string_view word) {
  // Splitting by code point keeps a first letter of several UTF-8 bytes whole.
  const std::u32string letters = ToCodePoints(word);
  const std::u32string_view all(letters);
  const size_t first = std::min<size_t>(1, all.size());
  return "<color=#FFFFFF>" + ToUtf8(all.substr(0, first)) + "</color>" + ToUtf8(all.substr(first));
}

PhonicsCards::Tap PhonicsCards::OnClickButton(size_t card) {
  if (card >= phonicsCheck.size() || isPlaySound[card]) return {};
  isPlaySound[card] = true;
  phonicsCheck[card] = true;
  const bool isAllHeard = std::ranges::all_of(phonicsCheck, [](bool heard) { return heard; });
  const bool showDone = isAllHeard && !isDoneShown;
  isDoneShown = isDoneShown || showDone;
  return {true, showDone};
}

void PhonicsCards::SoundEnded(size_t card) {
  if (card < isPlaySound.size()) isPlaySound[card] = false;
}

bool PhonicsCards::OnDoneClick() {
  if (!isDoneShown || isDonePressed) return false;
  isDonePressed = true;
  return true;
}

}  // namespace tesslo
