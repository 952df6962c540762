#include "settings/account/account_change_email.h"

#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "service/accounts/account_manager.h"
#include "settings/account/account_page_manager.h"
#include "shell/app_manager.h"

namespace tesslo {

void AccountChangeEmail::OnPageCreated() {
  titleId = "BUTTON_CHANGE_EMAIL";
  if (sendVerificationCodeButton) {
    sendVerificationCodeButton->onClick.Add(this, &AccountChangeEmail::SendVerificationCode);
  }
  CheckOnChange({newEmailInputField}, [this] { FieldCheck(); });
}

void AccountChangeEmail::OnPageActivated() {
  if (newEmailInputField) newEmailInputField->SetTextSilently("");
  FieldCheck();
  if (emailText) emailText->SetText(DataMessenger().Data());
}

void AccountChangeEmail::FieldCheck() {
  if (sendVerificationCodeButton) {
    sendVerificationCodeButton->SetInteractable(IsInputFieldsNotEmpty({newEmailInputField}));
  }
}

void AccountChangeEmail::SendVerificationCode() {
  const std::string email = newEmailInputField ? newEmailInputField->text : "";
  if (!IsValidEmail(email)) return Tell("COMMON_POPUP_INVALID_EMAIL_FORMAT");
  WhileLoading([self = Ref<AccountChangeEmail>(this), email] {
    AccountManager::Instance().ChangeEmail(email, [self, email](bool, ErrCode code) {
      if (code != ErrCode::NONE || !self) return;
      self->PageManager().SwitchTo<AccountChangeEmailWithVerificationCode>(self, email);
    });
  });
}

void AccountChangeEmailWithVerificationCode::OnPageCreated() {
  titleId = "BUTTON_CHANGE_EMAIL";
  if (okButton) okButton->onClick.Add(this, &AccountChangeEmailWithVerificationCode::ChangeEmail);
  if (resendVerificationCodeButton) {
    resendVerificationCodeButton->onClick.Add(
        this, &AccountChangeEmailWithVerificationCode::ResendVerificationCode);
  }
  CheckOnChange({verificationCodeInputField}, [this] { FieldCheck(); });
}

void AccountChangeEmailWithVerificationCode::OnPageActivated() {
  if (verificationCodeInputField) verificationCodeInputField->SetTextSilently("");
  FieldCheck();
  if (emailText) emailText->SetText(DataMessenger().Data());
}

void AccountChangeEmailWithVerificationCode::FieldCheck() {
  if (okButton) okButton->SetInteractable(IsInputFieldsNotEmpty({verificationCodeInputField}));
}

void AccountChangeEmailWithVerificationCode::ChangeEmail() {
  const std::string email = emailText ? emailText->text : "";
  const std::string code = verificationCodeInputField ? verificationCodeInputField->text : "";
  WhileLoading([email, code] {
    AccountManager::Instance().SendVerificationCodeToChangeEmail(email, code, [](bool, ErrCode c) {
      if (c == ErrCode::NONE && AppManager::instance) AppManager::instance->BeforeSceneChange();
    });
  });
}

void AccountChangeEmailWithVerificationCode::ResendVerificationCode() {
  const std::string email = emailText ? emailText->text : "";
  WhileLoading([email] {
    AccountManager::Instance().ChangeEmail(email, [](bool, ErrCode code) {
      if (code == ErrCode::NONE) Tell("SUCCESS_AGAIN_SENT_VERIFYCODE");
    });
  });
}

}  // namespace tesslo
