/*
 * Runs the forgotten-password flow over two pages. AccountResetPassword checks the user text and
 * asks AccountManager for a code; the error code of the answer then picks the next page, which
 * gets the user as its handed text. AccountResetPasswordWithVerificationCode reads that user back
 * through DataMessenger and sends it with the code and the new password. The first page takes the
 * choice between e-mail and phone from its toggle, the second from the form of the text itself.
 */
#include "settings/account/account_reset_password.h"

#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "service/accounts/account_manager.h"
#include "settings/account/account_page_manager.h"
#include "settings/account/account_verification.h"
#include "shell/util/common_extension.h"

namespace tesslo {
namespace {

void Describe(Text* label, bool useEmail) {
  if (!label) return;
  label->SetText(ToLocalizedText(useEmail ? "COMMON_RESET_PASSWORD_INFO_EMAIL"
                                          : "COMMON_RESET_PASSWORD_INFO_MOBILE"));
}

}  // namespace

void AccountResetPassword::OnPageCreated() {
  titleId = "RESET_PASSWORD";
  // Runs after a switch of mode and also from ResetUserForm, so the description and the button
  // follow the field that is shown.
  BindUserForm([this] {
    ShowDescription();
    FieldCheck();
  });
  if (sendVerificationCodeButton) {
    sendVerificationCodeButton->onClick.Add(this, &AccountResetPassword::SendVerificationCode);
  }
  CheckUserOnChange([this] { FieldCheck(); });
  // BindUserForm stores the callback without running it, so the first description is set by hand.
  ShowDescription();
}

void AccountResetPassword::OnPageActivated() { ResetUserForm(); }

void AccountResetPassword::ShowDescription() { Describe(descriptionText, UseEmail()); }

// Only the field of the current mode counts: an e-mail typed earlier doesn't enable the button in
// phone mode.
void AccountResetPassword::FieldCheck() {
  if (sendVerificationCodeButton) {
    sendVerificationCodeButton->SetInteractable(IsInputFieldsNotEmpty({UserField()}));
  }
}

void AccountResetPassword::SendVerificationCode() {
  const std::string user = UserText();
  if (!UserPasses(user)) return;
  const bool useEmail = UseEmail();
  // The answer can come after the page is gone, so it holds a Ref and tests it. The user and the
  // mode are copies, so edits made meanwhile don't change which page follows.
  WhileLoading([self = Ref<AccountResetPassword>(this), user, useEmail] {
    AccountManager::Instance().ResetPassword(
        user, useEmail, [self, user, useEmail](bool, ErrCode code) {
          if (!self) return;
          AccountPageManager& pages = self->PageManager();
          switch (code) {
            case ErrCode::NONE:
              pages.SwitchTo<AccountResetPasswordWithVerificationCode>(self, user);
              return;
            // These codes lead to confirming the sign-up instead of to a reset: by link for an
            // e-mail, by code for a phone number.
            case ErrCode::SYS_GOING_SIGN_UP:
            case ErrCode::VUMS_EMAIL_NOT_VERIFIED:
            case ErrCode::VUMS_PHONE_NUMBER_NOT_VERIFIED:
              if (useEmail) {
                pages.SwitchTo<AccountSignUpWithLink>(self, user);
              } else {
                pages.SwitchTo<AccountSignUpWithVerificationCode>(self, user);
              }
              return;
            default: return;
          }
        });
  });
}

void AccountResetPasswordWithVerificationCode::OnPageCreated() {
  titleId = "RESET_PASSWORD";
  if (okButton)
    okButton->onClick.Add(this, &AccountResetPasswordWithVerificationCode::ResetPassword);
  if (resendVerificationCodeButton) {
    resendVerificationCodeButton->onClick.Add(
        this, &AccountResetPasswordWithVerificationCode::ResendVerificationCode);
  }
  CheckOnChange({verificationCodeInputField, passwordInputField, passwordRetypeInputField},
                [this] { FieldCheck(); });
}

void AccountResetPasswordWithVerificationCode::OnPageActivated() {
  for (InputField* field : {verificationCodeInputField.Get(), passwordInputField.Get(),
                            passwordRetypeInputField.Get()}) {
    if (field) field->SetTextSilently("");
  }
  // The fields were emptied silently, so the check is called by hand to disable OK.
  FieldCheck();
  if (User().empty()) return;
  const bool isEmail = IsValidEmail(User());
  if (userText) userText->SetText(isEmail ? User() : AddSpaceAfterCountryCode(User()));
  Describe(descriptionText, isEmail);
}

void AccountResetPasswordWithVerificationCode::FieldCheck() {
  if (!okButton) return;
  okButton->SetInteractable(IsInputFieldsNotEmpty(
      {verificationCodeInputField, passwordInputField, passwordRetypeInputField}));
}

void AccountResetPasswordWithVerificationCode::ResetPassword() {
  const std::string password = passwordInputField ? passwordInputField->text : "";
  if (!PasswordPasses(password, passwordRetypeInputField ? passwordRetypeInputField->text : "")) {
    return;
  }
  const std::string code = verificationCodeInputField ? verificationCodeInputField->text : "";
  WhileLoading([user = User(), password, code] {
    // On success the account manager leaves the account scene; on a refusal the page stays.
    AccountManager::Instance().SendVerificationCodeToResetPassword(user, password,
                                                                   IsValidEmail(user), code, {});
  });
}

void AccountResetPasswordWithVerificationCode::ResendVerificationCode() {
  WhileLoading([user = User()] {
    // The same request as the first page's. An answer other than NONE shows no box here.
    AccountManager::Instance().ResetPassword(user, IsValidEmail(user), [user](bool, ErrCode code) {
      if (code != ErrCode::NONE) return;
      Tell(IsValidEmail(user) ? "COMMON_SUCCESS_SENT_VERIFY_CODE_EMAIL"
                              : "COMMON_SUCCESS_SENT_VERIFY_CODE_MOBILE");
    });
  });
}

}  // namespace tesslo
