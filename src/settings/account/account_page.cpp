#include "settings/account/account_page.h"

#include <algorithm>

#include "content/masterdata/tables/app_tables.h"
#include "engine/ui/input_field.h"
#include "settings/account/account_page_manager.h"
#include "shell/loading_popup.h"
#include "shell/message_box_popup.h"
#include "shell/util/common_extension.h"

namespace tesslo {

AccountPage* PageDataMessenger::Sender() const { return sender_.Get(); }

AccountPageManager& AccountPage::PageManager() const {
  if (!pageManager_) throw std::logic_error(Owner().Path() + " is not under a page manager");
  return *pageManager_;
}

void AccountPage::PassData(AccountPage* sender, std::string passingData) {
  dataMessenger = PageDataMessenger(sender, std::move(passingData));
}

bool AccountPage::IsInputFieldsNotEmpty(std::initializer_list<const InputField*> fields) {
  return std::ranges::none_of(
      fields, [](const InputField* field) { return !field || field->text.empty(); });
}

bool AccountPage::IsValidEmail(std::string_view email) {
  return !email.empty() && CommonExtension::IsValidEmail(email);
}

bool AccountPage::IsValidPhoneNumber(std::string_view phoneNumber) {
  return tesslo::IsValidPhoneNumber(phoneNumber);
}

int AccountPage::PasswordCheck(std::string_view pass, std::string_view rePass) {
  return static_cast<int>(tesslo::PasswordCheck(pass, rePass));
}

std::string AccountPage::GetErrorMessage(int verdict) {
  return std::string(PasswordErrorKey(verdict));
}

std::string AccountPage::AddSpaceAfterCountryCode(const std::string& text) {
  std::vector<int> codes;
  for (const MasterInfoUICountrycode& row : MasterTableUICountrycode::GetDic()) {
    codes.push_back(row.Countrycode);
  }
  return tesslo::AddSpaceAfterCountryCode(text, codes);
}

void AccountPage::Tell(std::string_view key) {
  MessageBoxPopup::ShowMessageBox(ToLocalizedText(key));
}

bool AccountPage::PasswordPasses(const std::string& pass, const std::string& rePass) {
  const int verdict = PasswordCheck(pass, rePass);
  if (verdict == static_cast<int>(PasswordVerdict::Acceptable)) return true;
  Tell(GetErrorMessage(verdict));
  return false;
}

void AccountPage::WhileLoading(Action request) { LoadingPopup::Show(std::move(request)); }

void AccountPage::CheckOnChange(std::initializer_list<InputField*> fields, const Action& check) {
  for (InputField* field : fields) {
    if (field) field->onValueChanged.Add(this, [check](const std::string&) { check(); });
  }
}

void AccountPage::OnCreate() {
  pageManager_ = Owner().FindAbove<AccountPageManager>();
  OnPageCreated();
}

// Creation always comes first, in the same call.
void AccountPage::OnEnable() { OnPageActivated(); }

}  // namespace tesslo
