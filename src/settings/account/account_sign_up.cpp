/*
 * Collects a user and a password given twice, checks them and asks AccountManager to create the
 * account. SignUp reads the form once and passes copies on; Answer then opens a verification page
 * with the text that came back. A flag in CommonGlobalStateData, which outlives the page, stops a
 * second request while it is set. Edits and switches of mode go through FieldCheck, which decides
 * whether the button can be pressed.
 */
#include "settings/account/account_sign_up.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "service/accounts/account_manager.h"
#include "settings/account/account_page_manager.h"
#include "settings/account/account_verification.h"
#include "shell/app_settings.h"
#include "shell/global_state_data.h"

namespace tesslo {

namespace State = CommonGlobalStateData;

void AccountSignUp::OnPageCreated() {
  // SignUp sends nothing while this flag is set, so a new page starts with it cleared.
  State::block_button_click = false;
  titleId = "COMMON_CREATE_ACCOUNT_TITLE";
  BindUserForm([this] {
    // Passwords don't survive a switch of mode. They are emptied silently, so the check has to
    // follow.
    EmptyPasswords();
    FieldCheck();
  });
  if (createAccountButton) createAccountButton->onClick.Add(this, &AccountSignUp::SignUp);
  CheckUserOnChange([this] { FieldCheck(); });
  CheckOnChange({passwordInputField, retypePasswordInputField}, [this] { FieldCheck(); });
}

void AccountSignUp::OnPageActivated() {
  EmptyPasswords();
  ResetUserForm();
}

void AccountSignUp::EmptyPasswords() {
  if (passwordInputField) passwordInputField->SetTextSilently("");
  if (retypePasswordInputField) retypePasswordInputField->SetTextSilently("");
}

void AccountSignUp::FieldCheck() {
  if (!createAccountButton) return;
  createAccountButton->SetInteractable(
      IsInputFieldsNotEmpty({UserField(), passwordInputField, retypePasswordInputField}));
}

bool AccountSignUp::CheckEmailAndPasswordIsValid(const std::string& email,
                                                 const std::string& password,
                                                 const std::string& repassword) {
  // The user is checked before the passwords, so only one box is shown when both are wrong.
  if (!IsValidEmail(email)) {
    Tell("COMMON_POPUP_INVALID_EMAIL_FORMAT");
    return false;
  }
  return PasswordPasses(password, repassword);
}

bool AccountSignUp::CheckPhoneNumberAndPasswordIsValid(const std::string& phoneNumber,
                                                       const std::string& password,
                                                       const std::string& repassword) {
  if (!IsValidPhoneNumber(phoneNumber)) {
    Tell("COMMON_POPUP_INVALID_MOBILE_NUMBER_FORMAT");
    return false;
  }
  return PasswordPasses(password, repassword);
}

void AccountSignUp::SignUp() {
  const std::string user = UserText();
  const bool useEmail = UseEmail();
  const std::string password = passwordInputField ? passwordInputField->text : "";
  const std::string repassword = retypePasswordInputField ? retypePasswordInputField->text : "";
  const bool valid = useEmail ? CheckEmailAndPasswordIsValid(user, password, repassword)
                              : CheckPhoneNumberAndPasswordIsValid(user, password, repassword);
  // A refused form returns before the flag is set, so it can be corrected and sent again.
  if (!valid) return;
  Log::Info("########## CommonGlobalStateData.block_button_click : {}", State::block_button_click);
  // A sign-up is already on its way.
  if (State::block_button_click) return;
  // Set before the request starts, so that a second press finds it and stops.
  State::block_button_click = true;
  WhileLoading([self = Ref<AccountSignUp>(this), user, password, useEmail] {
    AccountManager::Instance().SignUp(
        user, password, useEmail, [self, useEmail](ErrCode code, const std::string& passingData) {
          if (self) self->Answer(code, passingData, useEmail);
        });
  });
}

void AccountSignUp::Answer(ErrCode code, const std::string& passingData, bool useEmail) {
  const bool pending = code == ErrCode::SYS_GOING_SIGN_UP ||
                       code == ErrCode::VUMS_EMAIL_NOT_VERIFIED ||
                       code == ErrCode::VUMS_PHONE_NUMBER_NOT_VERIFIED;
  // The pending codes go on to a verification page as NONE does; any other code leaves this page
  // open.
  if (code != ErrCode::NONE && !pending) return;
  // An account that is still waiting gets a fresh link or code, without a box to say so.
  if (!useEmail || EmbeddedChecker::IsEmbeded()) {
    // A phone user, and in the embedded editions an e-mail user too, confirms with a code;
    // elsewhere an e-mail user gets a link.
    auto* page = PageManager().SwitchTo<AccountSignUpWithVerificationCode>(this, passingData);
    // The resend uses the user and id that SetUserText stored from the handed text, so the switch
    // has to come first.
    if (page && pending) page->OnResendClick(false);
  } else {
    auto* page = PageManager().SwitchTo<AccountSignUpWithLink>(this, passingData);
    if (page && pending) page->OnResendClick(false);
  }
}

}  // namespace tesslo
