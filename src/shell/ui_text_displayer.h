/// Fills the text on its object with the localized text of a key. It fills it as its object first
/// becomes active, before any component there or around it is created or enabled, so that a text
/// that code sets as its page opens is never written over by the key.
#pragma once

#include "engine/scene/component.h"

namespace tesslo {

class UITextDisplayer : public Component {
 public:
  /// Runs as the object first becomes active; call it again when the language or the key has
  /// changed.
  void SetText();
  void SetTextKey(const std::string& key) { uiTextKey = key; }

  std::string uiTextKey;

  TESSLO_DESCRIBE(UITextDisplayer, (Component), uiTextKey, SetText, SetTextKey)

 private:
  void OnPrepare() override { SetText(); }
};

}  // namespace tesslo
