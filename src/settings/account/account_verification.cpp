/*
 * Confirms a new account by link or by code. On activation a page calls SetUserText, which splits
 * the handed text into user and account id; SendData then picks which of them identifies the
 * account in a request. OK asks AccountManager for the outcome, and ReloadOn reloads the scene
 * once the account is confirmed. A resend goes through SignUpToVerify and leaves the page open.
 */
#include "settings/account/account_verification.h"

#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "service/accounts/account_manager.h"
#include "shell/app_manager.h"
#include "shell/util/common_extension.h"

namespace tesslo {

void AccountVerificationPage::SetUserText() {
  const std::string& data = DataMessenger().Data();
  // With nothing handed over, the user and the id of the last opening stay.
  if (data.empty()) return;
  PassingData passed = SplitPassingData(data);
  user = std::move(passed.user);
  accountId = std::move(passed.accountId);
  if (userText) userText->SetText(IsValidEmail(user) ? user : AddSpaceAfterCountryCode(user));
}

void AccountVerificationPage::ShowTexts(std::string_view title, std::string_view description) {
  titleId = std::string(title);
  if (descriptionText) descriptionText->SetText(ToLocalizedText(description));
}

void AccountVerificationPage::ReloadOn(ErrCode code) {
  // An account that is already verified counts as a success; any other failure leaves the page as
  // it is.
  if (code != ErrCode::NONE && code != ErrCode::VUMS_ALREADY_VERIFIED) return;
  if (AppManager::instance) AppManager::instance->ReloadCurrentScene();
}

void AccountSignUpWithLink::OnPageCreated() {
  titleId = "COMMON_VERIFY_LINK_TITLE";
  if (okButton) okButton->onClick.Add(this, &AccountSignUpWithLink::OnOkClick);
  if (resendButton) resendButton->onClick.Add(this, [this] { OnResendClick(true); });
}

void AccountSignUpWithLink::OnPageActivated() {
  SetUserText();
  if (IsValidEmail(user)) ShowTexts("COMMON_VERIFY_LINK_TITLE", "COMMON_SIGN_UP_WITH_LINK_INFO");
}

void AccountSignUpWithLink::OnOkClick() {
  // The capture copies the string that SendData refers to, so a later SetUserText can't alter a
  // request under way. The mode comes from the user, because an account id doesn't tell it.
  WhileLoading([id = SendData(), useEmail = IsValidEmail(user)] {
    AccountManager::Instance().IsVerifiedUser(id, useEmail,
                                              [](bool, ErrCode code) { ReloadOn(code); });
  });
}

void AccountSignUpWithLink::OnResendClick(bool withSuccessMessage) {
  WhileLoading([id = SendData(), withSuccessMessage] {
    // The mode is fixed to e-mail, as this page confirms by a mailed link. The message is left out
    // when AccountSignUp starts the resend itself.
    AccountManager::Instance().SignUpToVerify(id, true, [withSuccessMessage](ErrCode code) {
      if (code == ErrCode::NONE && withSuccessMessage) Tell("COMMON_POPUP_RESENT_VERIFY_LINK");
    });
  });
}

void AccountSignUpWithVerificationCode::OnPageCreated() {
  titleId = "COMMON_VERIFY_CODE_TITLE";
  if (okButton) okButton->onClick.Add(this, &AccountSignUpWithVerificationCode::OnOkClick);
  if (resendButton) resendButton->onClick.Add(this, [this] { OnResendClick(true); });
  CheckOnChange({verificationCodeInputField}, [this] { FieldCheck(); });
}

void AccountSignUpWithVerificationCode::OnPageActivated() {
  if (verificationCodeInputField) verificationCodeInputField->SetTextSilently("");
  // The silent emptying above needs this check by hand; it disables OK until a code is typed.
  FieldCheck();
  SetUserText();
  // Without a sending page the title and description stay as they are.
  if (!DataMessenger().Sender()) return;
  if (IsValidEmail(user)) {
    ShowTexts("COMMON_VERIFY_LINK_TITLE", "COMMON_SIGN_UP_WITH_LINK_INFO");
  } else {
    ShowTexts("COMMON_VERIFY_CODE_TITLE", "COMMON_SIGN_UP_WITH_CODE_INFO");
  }
}

void AccountSignUpWithVerificationCode::FieldCheck() {
  if (okButton) okButton->SetInteractable(IsInputFieldsNotEmpty({verificationCodeInputField}));
}

void AccountSignUpWithVerificationCode::OnOkClick() {
  const std::string code = verificationCodeInputField ? verificationCodeInputField->text : "";
  WhileLoading([id = SendData(), useEmail = IsValidEmail(user), code] {
    // ReloadOn is static, so the answer doesn't need this page to exist still.
    AccountManager::Instance().SendVerificationCodeToSignUp(id, useEmail, code, ReloadOn);
  });
}

void AccountSignUpWithVerificationCode::OnResendClick(bool withSuccessMessage) {
  // The same form as OK's: an e-mail user asks in e-mail form.
  WhileLoading([id = SendData(), useEmail = IsValidEmail(user), withSuccessMessage] {
    AccountManager::Instance().SignUpToVerify(id, useEmail, [id, withSuccessMessage](ErrCode code) {
      if (code != ErrCode::NONE || !withSuccessMessage) return;
      Tell(IsValidEmail(id) ? "SUCCESS_AGAIN_SENT_VERIFYCODE" : "COMMON_POPUP_RESENT_VERIFY_CODE");
    });
  });
}

}  // namespace tesslo
