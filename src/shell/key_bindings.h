/// Lets keys press the button on the same object.
#pragma once

#include "engine/scene/component.h"

namespace tesslo {

/// The back key. Only the binding that was enabled last answers, and only once until it is enabled
/// again, unless it `repeats`. On an object without a button it just keeps the key from the
/// bindings behind it.
class BackButtonKeyBinding : public Component {
 public:
  /// False while a binding in another scene, such as a popup, is in front of the object.
  static bool HasKeyboard(const Object& object);

  /// Answers every press: for a back button that walks back within its scene.
  bool repeats = false;

  TESSLO_DESCRIBE(BackButtonKeyBinding, (Component), repeats)

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

  bool hasFired_ = false;
};

/// The Return key, for a popup's main button.
class ReturnKeyBinding : public Component {
 public:
  TESSLO_DESCRIBE(ReturnKeyBinding, (Component))

 private:
  void OnLateUpdate() override;
};

}  // namespace tesslo
