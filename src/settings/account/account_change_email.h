/// A new e-mail address for the account, confirmed with a code sent to it. No page leads here
/// yet: only the legacy back end carries the change out, and the token back end refuses it.
#pragma once

#include "settings/account/account_page.h"

namespace tesslo {

class Button;
class InputField;
class Text;

class AccountChangeEmail : public AccountPage {
 public:
  Ref<Text> emailText;
  Ref<Text> descriptionText;
  Ref<InputField> newEmailInputField;
  Ref<Button> sendVerificationCodeButton;

  void FieldCheck();
  void SendVerificationCode();

  TESSLO_DESCRIBE(AccountChangeEmail, (AccountPage), emailText, descriptionText, newEmailInputField,
                  sendVerificationCodeButton, FieldCheck, SendVerificationCode)

 private:
  void OnPageCreated() override;
  void OnPageActivated() override;
};

class AccountChangeEmailWithVerificationCode : public AccountPage {
 public:
  Ref<Text> descriptionText;
  Ref<Text> emailText;
  Ref<InputField> verificationCodeInputField;
  Ref<Button> okButton;
  Ref<Button> resendVerificationCodeButton;

  void FieldCheck();
  void ChangeEmail();
  void ResendVerificationCode();

  TESSLO_DESCRIBE(AccountChangeEmailWithVerificationCode, (AccountPage), descriptionText, emailText,
                  verificationCodeInputField, okButton, resendVerificationCodeButton, FieldCheck,
                  ChangeEmail, ResendVerificationCode)

 private:
  void OnPageCreated() override;
  void OnPageActivated() override;
};

}  // namespace tesslo
