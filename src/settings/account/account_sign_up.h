/// Creating an account with an e-mail address or a phone number and a password given twice. The
/// new account is confirmed on a verification page.
#pragma once

#include "settings/account/account_user_page.h"

namespace tesslo {

enum class ErrCode;

class AccountSignUp : public AccountUserPage {
 public:
  /// The create button can be pressed while the user and both passwords are given.
  void FieldCheck();
  void SignUp();
  /// True when both pass; else shows the first failure's box.
  bool CheckEmailAndPasswordIsValid(const std::string& email, const std::string& password,
                                    const std::string& repassword);
  bool CheckPhoneNumberAndPasswordIsValid(const std::string& phoneNumber,
                                          const std::string& password,
                                          const std::string& repassword);

  Ref<Text> descriptionText;
  Ref<InputField> passwordInputField;
  Ref<InputField> retypePasswordInputField;
  Ref<Button> createAccountButton;

  TESSLO_DESCRIBE(AccountSignUp, (AccountUserPage), descriptionText, passwordInputField,
                  retypePasswordInputField, createAccountButton, FieldCheck, SignUp)

 private:
  void OnPageCreated() override;
  void OnPageActivated() override;
  void EmptyPasswords();
  void Answer(ErrCode code, const std::string& passingData, bool useEmail);
};

}  // namespace tesslo
