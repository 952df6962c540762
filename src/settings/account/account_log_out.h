/// The signed-in parent's page: who is signed in, log-out after a question, and the way to a new
/// password.
#pragma once

#include "settings/account/account_page.h"

namespace tesslo {

class Button;
class Image;
class InputField;
class Sprite;
class Text;

class AccountLogOut : public AccountPage {
 public:
  Ref<Text> userText;
  Ref<Button> logOutButton;
  Ref<Button> changePasswordButton;
  Ref<Image> iconImage;
  /// The phone's picture, then the e-mail's.
  std::vector<std::shared_ptr<Sprite>> iconSprites;

  void LogOut();

  TESSLO_DESCRIBE(AccountLogOut, (AccountPage), userText, logOutButton, changePasswordButton,
                  iconImage, iconSprites, LogOut)

 private:
  void OnPageCreated() override;
  void OnPageActivated() override;
};

class AccountChangePassword : public AccountPage {
 public:
  Ref<InputField> currentPasswordInputField;
  Ref<InputField> newPasswordInputField;
  Ref<InputField> retypePasswordInputField;
  Ref<Button> okButton;

  /// OK can be pressed while all three are given.
  void FieldCheck();
  void ChangePassword();

  TESSLO_DESCRIBE(AccountChangePassword, (AccountPage), currentPasswordInputField,
                  newPasswordInputField, retypePasswordInputField, okButton, FieldCheck,
                  ChangePassword)

 private:
  void OnPageCreated() override;
  void OnPageActivated() override;
};

}  // namespace tesslo
