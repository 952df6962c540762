/// Fills the text on its object with the localized text of a key.
#pragma once

#include "engine/scene/component.h"

namespace tesslo {

class UITextDisplayer : public Component {
 public:
  /// Runs at the start; call it again when the language or the key has changed.
  void SetText();
  void SetTextKey(const std::string& key) { uiTextKey = key; }

  std::string uiTextKey;

  TESSLO_DESCRIBE(UITextDisplayer, (Component), uiTextKey, SetText, SetTextKey)

 private:
  void OnStart() override { SetText(); }
};

}  // namespace tesslo
