/*
 * Looks up the key's text and writes it to the neighbouring text; an empty key is logged but still
 * looked up.
 */
#include "shell/ui_text_displayer.h"

#include "engine/ui/text.h"
#include "shell/debug.h"
#include "shell/util/common_extension.h"

namespace tesslo {

void UITextDisplayer::SetText() {
  Text* text = Owner().Get<Text>();
  if (!text) return;
  if (uiTextKey.empty())
    Debug::LogError("You didn't set uiTextKey in {} gameObject!", Owner().name);
  text->text = ToLocalizedText(uiTextKey);
}

}  // namespace tesslo
