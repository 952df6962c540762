/// The ways out of the app: the exit question with the button that opens it, and the launcher menu.
#pragma once

#include "engine/scene/component.h"

namespace tesslo {

/// Hidden until an ExitButton shows it. The back key hides it again.
class ExitPopup : public Component {
 public:
  void Show();
  void OnClickExit();

  TESSLO_DESCRIBE(ExitPopup, (Component), Show, OnClickExit)

 private:
  void OnCreate() override;
  void OnUpdate() override;

  bool isAskedFor_ = false;
};

/// Shows the scene's exit popup at a click of its button, or at the back key.
class ExitButton : public Component {
 public:
  void OnClick();

  TESSLO_DESCRIBE(ExitButton, (Component), OnClick)

 private:
  void OnCreate() override;
  void OnUpdate() override;
};

/// Hands over to the launcher, for its profile page or for good.
class MenuPopup : public Component {
 public:
  void OnClickProfileButton();
  void OnClickExitButton();

  TESSLO_DESCRIBE(MenuPopup, (Component), OnClickProfileButton, OnClickExitButton)
};

}  // namespace tesslo
