/// A forgotten password: the first page asks where to send a code, the second takes the code and
/// the new password twice.
#pragma once

#include "settings/account/account_user_page.h"

namespace tesslo {

class AccountResetPassword : public AccountUserPage {
 public:
  Ref<Text> descriptionText;
  Ref<Button> sendVerificationCodeButton;

  /// The send button can be pressed while the user is given.
  void FieldCheck();
  void SendVerificationCode();

  TESSLO_DESCRIBE(AccountResetPassword, (AccountUserPage), descriptionText,
                  sendVerificationCodeButton, FieldCheck, SendVerificationCode)

 private:
  void OnPageCreated() override;
  void OnPageActivated() override;
  void ShowDescription();
};

class AccountResetPasswordWithVerificationCode : public AccountPage {
 public:
  Ref<Text> descriptionText;
  Ref<Text> userText;
  Ref<InputField> verificationCodeInputField;
  Ref<InputField> passwordInputField;
  Ref<InputField> passwordRetypeInputField;
  Ref<Button> okButton;
  Ref<Button> resendVerificationCodeButton;

  /// OK can be pressed while the code and both passwords are given.
  void FieldCheck();
  void ResetPassword();
  void ResendVerificationCode();

  TESSLO_DESCRIBE(AccountResetPasswordWithVerificationCode, (AccountPage), descriptionText,
                  userText, verificationCodeInputField, passwordInputField,
                  passwordRetypeInputField, okButton, resendVerificationCodeButton, FieldCheck,
                  ResetPassword, ResendVerificationCode)

 private:
  void OnPageCreated() override;
  void OnPageActivated() override;
  const std::string& User() const { return DataMessenger().Data(); }
};

}  // namespace tesslo
