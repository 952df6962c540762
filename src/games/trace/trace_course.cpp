#include "games/trace/trace_course.h"

#include <algorithm>
#include <cmath>

namespace tesslo {
namespace {

constexpr float kPanelMargin = 200;
constexpr float kPanelFirstWidth = 384;
constexpr float kPanelWidthStep = 46;
constexpr float kPanelHeight = 203;

size_t Utf8Length(std::string_view text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  const size_t length = lead < 0x80    ? 1
                        : lead >= 0xF0 ? 4
                        : lead >= 0xE0 ? 3
                        : lead >= 0xC0 ? 2
                                       : 1;
  return std::min(length, text.size());
}

}  // namespace

TraceCourse::Next TraceCourse::NextStep() {
  if (isFinished) return Next::Finished;
  if (index < indexMax) {
    ++index;
    return Next::Stroke;
  }
  if (mode == 0) {
    mode = 1;
    index = 0;
    return Next::SecondPass;
  }
  isFinished = true;
  return Next::Finished;
}

Vec2 SetWordTextSize(float sizeWidth) {
  const float over = sizeWidth + kPanelMargin - kPanelFirstWidth;
  if (!std::isfinite(over) || over < 0) return {kPanelFirstWidth, kPanelHeight};
  return {kPanelFirstWidth + kPanelWidthStep * (std::floor(over / kPanelWidthStep) + 1),
          kPanelHeight};
}

std::string PhonicsCardText(std::string_view word) {
  const size_t first = Utf8Length(word);
  return "<color=#FFFFFF>" + std::string(word.substr(0, first)) + "</color>" +
         std::string(word.substr(first));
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
