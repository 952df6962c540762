/// The first page when nobody is signed in: e-mail or phone number and password. It leads to the
/// sign-up and the password reset, and an account not yet confirmed to its verification page.
#pragma once

#include "settings/account/account_user_page.h"

namespace tesslo {

enum class ErrCode;

class AccountLogIn : public AccountUserPage {
 public:
  static constexpr const char* strAccountLoginReqFileName = "AccountLoginReq.data";

  /// The log-in button can be pressed while the user and the password are given.
  void FieldCheck();
  void LogIn();

  Ref<InputField> passwordInputField;
  Ref<Button> forgotPasswordButton;
  Ref<Button> logInButton;
  Ref<Button> createAccountButton;
  /// In the launcher's edition only.
  Ref<Toggle> rememberMeToggle;

  /// The launcher's account folder; empty until the page is created.
  std::string accountLoingReqFilePath;

  TESSLO_DESCRIBE(AccountLogIn, (AccountUserPage), passwordInputField, forgotPasswordButton,
                  logInButton, createAccountButton, rememberMeToggle, FieldCheck, LogIn)

 private:
  void OnPageCreated() override;
  void OnPageActivated() override;
  void ReadRememberedLogIn();
  void Answer(ErrCode code, const std::string& passingData, bool useEmail);
};

}  // namespace tesslo
