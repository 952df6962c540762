/// A page that asks for the user, as an e-mail address or as a phone number with a calling code
/// picked from the country list: log-in, sign-up and the password reset.
#pragma once

#include "settings/account/account_page.h"

namespace tesslo {

class Button;
class InputField;
class Text;
class Toggle;

class AccountUserPage : public AccountPage {
 public:
  /// On: the e-mail is asked for; off: the phone number.
  Ref<Toggle> emailToggle;
  Ref<Object> emailInputObject;
  Ref<Object> mobileInputObject;
  Ref<InputField> emailInputField;
  /// The number without its calling code.
  Ref<InputField> mobileInputField;
  Ref<Button> countryCodeButton;
  Ref<Text> countryCodeText;
  /// Holds the toggle; hidden in the embedded editions, which ask for the e-mail only.
  Ref<Object> emailMobileTab;

  bool UseEmail() const;
  /// The e-mail, or the calling code followed directly by the number.
  std::string UserText() const;
  /// The field of the mode shown.
  InputField* UserField() const;

  TESSLO_DESCRIBE(AccountUserPage, (AccountPage), emailToggle, emailInputObject, mobileInputObject,
                  emailInputField, mobileInputField, countryCodeButton, countryCodeText,
                  emailMobileTab)

 protected:
  /// Binds the toggle and the country button. `onModeChanged` runs after each switch.
  void BindUserForm(Action onModeChanged);
  /// Empties both user fields and goes back to e-mail mode.
  void ResetUserForm();
  /// Shows the box for a user text that the mode refuses.
  bool UserPasses(const std::string& user) const;
  /// Checks the user text at each change of either field.
  void CheckUserOnChange(Action check);

 private:
  void ShowMode();

  Action onModeChanged_;
};

}  // namespace tesslo
