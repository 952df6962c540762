/*
 * Writes the text with 0, 1, 2 and 3 dots in turn, 0.2 seconds each, in a loop without an end of
 * its own that runs until OnDisable stops it.
 */
#include "shell/popup_text_ani.h"

#include "engine/ui/text.h"
#include "shell/util/common_extension.h"

namespace tesslo {

Task PopupTextAni::Animate() {
  constexpr float kStepSeconds = 0.2f;
  constexpr int kMostDots = 3;
  const Ref<Text> label = Owner().Require<Text>();
  const std::string uiText = ToLocalizedText(uiTextKey);
  for (int dots = 0;; dots = (dots + 1) % (kMostDots + 1)) {
    label->text = uiText + std::string(dots, '.');
    co_await Seconds(kStepSeconds);
  }
}

}  // namespace tesslo
