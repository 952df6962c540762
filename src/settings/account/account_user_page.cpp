/*
 * Lets a page ask for an e-mail or a phone number in one form, with the toggle as the only record
 * of the mode. UseEmail reads it, and the user text, its field, its check and the visible input
 * all branch on that. BindUserForm comes before ResetUserForm, since it stores the callback that
 * the reset runs.
 */
#include "settings/account/account_user_page.h"

#include "content/masterdata/tables/app_tables.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "settings/account/country_code_popup.h"
#include "shell/app_settings.h"

namespace tesslo {

// Without a toggle the form asks for an e-mail.
bool AccountUserPage::UseEmail() const { return !emailToggle || emailToggle->isOn; }

std::string AccountUserPage::UserText() const {
  if (UseEmail()) return emailInputField ? emailInputField->text : "";
  const std::string code = countryCodeText ? countryCodeText->text : "";
  // "+82" and "1012" give "+821012", the form that IsValidPhoneNumber accepts; a space or dash in
  // the number would be refused.
  return code + (mobileInputField ? mobileInputField->text : "");
}

InputField* AccountUserPage::UserField() const {
  return UseEmail() ? emailInputField.Get() : mobileInputField.Get();
}

void AccountUserPage::BindUserForm(Action onModeChanged) {
  onModeChanged_ = std::move(onModeChanged);
  if (emailToggle) {
    emailToggle->onValueChanged.Add(this, [this](bool) {
      ShowMode();
      CallIfSet(onModeChanged_);
    });
  }
  if (countryCodeButton) {
    // The popup keeps this callback in a static, so it captures the label and not the page. An
    // empty answer leaves the code as it was.
    countryCodeButton->onClick.Add(this, [label = countryCodeText] {
      CountryCodePopup::ShowCountryCodePop([label](const std::string& answer) {
        if (!answer.empty() && label) label->SetText(answer);
      });
    });
  }
  if (emailMobileTab) emailMobileTab->SetActive(!EmbeddedChecker::IsEmbeded());
  // The country list's first row is the code until the parent picks another.
  const auto countries = MasterTableUICountrycode::GetDic();
  if (countryCodeText && !countries.empty()) {
    countryCodeText->SetText("+" + std::to_string(countries.front().Countrycode));
  }
  ShowMode();
}

void AccountUserPage::ResetUserForm() {
  if (emailInputField) emailInputField->SetTextSilently("");
  if (mobileInputField) mobileInputField->SetTextSilently("");
  // The toggle's listener from BindUserForm does the two steps below, so returning here keeps them
  // from running twice.
  if (emailToggle && !emailToggle->isOn) return emailToggle->SetOn(true);
  ShowMode();
  CallIfSet(onModeChanged_);
}

bool AccountUserPage::UserPasses(const std::string& user) const {
  if (UseEmail() && !IsValidEmail(user)) {
    Tell("COMMON_POPUP_INVALID_EMAIL_FORMAT");
    return false;
  }
  if (!UseEmail() && !IsValidPhoneNumber(user)) {
    Tell("COMMON_POPUP_INVALID_MOBILE_NUMBER_FORMAT");
    return false;
  }
  return true;
}

void AccountUserPage::CheckUserOnChange(Action check) {
  CheckOnChange({emailInputField, mobileInputField}, std::move(check));
}

void AccountUserPage::ShowMode() {
  if (emailInputObject) emailInputObject->SetActive(UseEmail());
  if (mobileInputObject) mobileInputObject->SetActive(!UseEmail());
}

}  // namespace tesslo
