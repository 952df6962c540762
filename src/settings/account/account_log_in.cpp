#include "settings/account/account_log_in.h"

#include "engine/core/log.h"
#include "engine/store/storage.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"
#include "service/accounts/account_manager.h"
#include "service/messages/legacy_account_messages.h"
#include "settings/account/account_page_manager.h"
#include "settings/account/account_reset_password.h"
#include "settings/account/account_sign_up.h"
#include "settings/account/account_verification.h"
#include "shell/app_settings.h"
#include "shell/global_state_data.h"
#include "shell/util_file_reader.h"

namespace tesslo {

void AccountLogIn::OnPageCreated() {
  titleId = "COMMON_ACCOUNT_TITLE ";
  BindUserForm([this] {
    if (passwordInputField) passwordInputField->SetTextSilently("");
    FieldCheck();
  });
  accountLoingReqFilePath =
      fmt::format("{}/../../../{}/Profile/Account/", Storage::PersistentFolder(),
                  CommonGlobalStateData::AppDataRootFolder());
  if (logInButton) logInButton->onClick.Add(this, &AccountLogIn::LogIn);
  if (createAccountButton) {
    createAccountButton->onClick.Add(
        this, [this] { PageManager().SwitchTo<AccountSignUp>(nullptr, ""); });
  }
  if (forgotPasswordButton) {
    forgotPasswordButton->onClick.Add(
        this, [this] { PageManager().SwitchTo<AccountResetPassword>(nullptr, ""); });
  }
  CheckUserOnChange([this] { FieldCheck(); });
  CheckOnChange({passwordInputField}, [this] { FieldCheck(); });
  const bool isLauncherEdition =
      AccountManager::AccType() == static_cast<int>(AccountType::KoreaEmbed);
  if (rememberMeToggle) rememberMeToggle->Owner().SetActive(isLauncherEdition);
  if (isLauncherEdition) ReadRememberedLogIn();
}

/// The launcher's remembered log-in. The page empties the fields again when it is shown.
void AccountLogIn::ReadRememberedLogIn() {
  try {
    const std::optional<AccountLoginReq> remembered =
        UtilFileReader::SDCardLoadSerializableFile<AccountLoginReq>(strAccountLoginReqFileName,
                                                                    accountLoingReqFilePath);
    if (!remembered) return;
    if (emailInputField) emailInputField->SetTextSilently(remembered->email);
    if (passwordInputField) passwordInputField->SetTextSilently(remembered->pw);
  } catch (const std::exception& error) {
    Log::Warning("The remembered log-in cannot be read: {}", error.what());
  }
}

void AccountLogIn::OnPageActivated() {
  if (passwordInputField) passwordInputField->SetTextSilently("");
  ResetUserForm();
}

void AccountLogIn::FieldCheck() {
  if (logInButton)
    logInButton->SetInteractable(IsInputFieldsNotEmpty({UserField(), passwordInputField}));
}

void AccountLogIn::LogIn() {
  const std::string user = UserText();
  if (!UserPasses(user)) return;
  const bool useEmail = UseEmail();
  const std::string password = passwordInputField ? passwordInputField->text : "";
  WhileLoading([self = Ref<AccountLogIn>(this), user, password, useEmail] {
    AccountManager::Instance().LogIn(
        user, password, useEmail,
        [self, useEmail](ErrCode code, const std::string& passingData, const std::any&) {
          // By a good answer the account scene may have closed already.
          if (code == ErrCode::NONE) return CallIfSet(AccountPageManager::OnLogIn());
          if (self) self->Answer(code, passingData, useEmail);
        });
  });
}

void AccountLogIn::Answer(ErrCode code, const std::string& passingData, bool useEmail) {
  switch (code) {
    case ErrCode::SYS_GOING_SIGN_UP:
    case ErrCode::VUMS_EMAIL_NOT_VERIFIED:
    case ErrCode::VUMS_PHONE_NUMBER_NOT_VERIFIED:
      // The mode that the parent chose decides, not the code.
      if (useEmail) {
        PageManager().SwitchTo<AccountSignUpWithLink>(this, passingData);
      } else {
        PageManager().SwitchTo<AccountSignUpWithVerificationCode>(this, passingData);
      }
      return;
    default: return;
  }
}

}  // namespace tesslo
