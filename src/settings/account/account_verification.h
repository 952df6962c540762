/// The two ways to confirm a new account: the link mailed to an address, and the code sent to a
/// phone (and in the embedded editions to every account). Both can ask for another.
#pragma once

#include "service/messages/codes.h"
#include "settings/account/account_page.h"

namespace tesslo {

class Button;
class InputField;
class Text;

/// Either page's part of the handed text. A text without an account id clears the one kept from
/// an earlier opening, which belonged to another user.
class AccountVerificationPage : public AccountPage {
 public:
  Ref<Text> descriptionText;
  Ref<Text> userText;
  Ref<Button> resendButton;
  Ref<Button> okButton;

  /// From the handed text; empty when it carried none.
  std::string accountId;
  std::string user;

  /// The account id where known, else the user.
  const std::string& SendData() const { return accountId.empty() ? user : accountId; }
  void SetUserText();

  TESSLO_DESCRIBE(AccountVerificationPage, (AccountPage), descriptionText, userText, resendButton,
                  okButton)

 protected:
  void ShowTexts(std::string_view title, std::string_view description);
  /// Opens the account scene anew, on the log-in page.
  static void ReloadOn(ErrCode code);
};

class AccountSignUpWithLink : public AccountVerificationPage {
 public:
  /// Asks whether the link has been opened.
  void OnOkClick();
  void OnResendClick(bool withSuccessMessage);

  TESSLO_DESCRIBE(AccountSignUpWithLink, (AccountVerificationPage), OnOkClick, OnResendClick)

 private:
  void OnPageCreated() override;
  void OnPageActivated() override;
};

class AccountSignUpWithVerificationCode : public AccountVerificationPage {
 public:
  Ref<InputField> verificationCodeInputField;

  /// OK can be pressed while a code is given.
  void FieldCheck();
  void OnOkClick();
  void OnResendClick(bool withSuccessMessage);

  TESSLO_DESCRIBE(AccountSignUpWithVerificationCode, (AccountVerificationPage),
                  verificationCodeInputField, FieldCheck, OnOkClick, OnResendClick)

 private:
  void OnPageCreated() override;
  void OnPageActivated() override;
};

}  // namespace tesslo
