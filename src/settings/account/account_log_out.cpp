#include "settings/account/account_log_out.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "service/accounts/account_manager.h"
#include "settings/account/account_page_manager.h"
#include "shell/app_manager.h"
#include "shell/message_box_popup.h"
#include "shell/util/common_extension.h"

namespace tesslo {
namespace {

constexpr size_t kPhoneIcon = 0;
constexpr size_t kEmailIcon = 1;

}  // namespace

void AccountLogOut::OnPageCreated() {
  titleId = "ACCOUNT_TITLE";
  if (logOutButton) {
    logOutButton->onClick.Add(this, [self = Ref<AccountLogOut>(this)] {
      MessageBoxPopup::ShowMessageBox(
          ToLocalizedText("POPUP_TRY_LOGOUT"),
          [self] {
            if (self) self->LogOut();
          },
          [] {});
    });
  }
  if (changePasswordButton) {
    changePasswordButton->onClick.Add(
        this, [this] { PageManager().SwitchTo<AccountChangePassword>(nullptr, ""); });
  }
}

void AccountLogOut::OnPageActivated() {
  const std::string& user = DataMessenger().Data();
  if (user.empty()) return;
  const bool isEmail = IsValidEmail(user);
  if (userText) userText->SetText(isEmail ? user : AddSpaceAfterCountryCode(user));
  const size_t icon = isEmail ? kEmailIcon : kPhoneIcon;
  if (iconImage && icon < iconSprites.size()) iconImage->sprite = iconSprites[icon];
}

void AccountLogOut::LogOut() { AccountManager::Instance().LogOut(); }

void AccountChangePassword::OnPageCreated() {
  titleId = "BUTTON_CHANGE_PASSWORD";
  if (okButton) okButton->onClick.Add(this, &AccountChangePassword::ChangePassword);
  CheckOnChange({currentPasswordInputField, newPasswordInputField, retypePasswordInputField},
                [this] { FieldCheck(); });
}

void AccountChangePassword::OnPageActivated() {
  for (InputField* field : {currentPasswordInputField.Get(), newPasswordInputField.Get(),
                            retypePasswordInputField.Get()}) {
    if (field) field->SetTextSilently("");
  }
  FieldCheck();
}

void AccountChangePassword::FieldCheck() {
  if (!okButton) return;
  okButton->SetInteractable(IsInputFieldsNotEmpty(
      {currentPasswordInputField, newPasswordInputField, retypePasswordInputField}));
}

void AccountChangePassword::ChangePassword() {
  const std::string current = currentPasswordInputField ? currentPasswordInputField->text : "";
  const std::string fresh = newPasswordInputField ? newPasswordInputField->text : "";
  if (!PasswordPasses(fresh, retypePasswordInputField ? retypePasswordInputField->text : "")) {
    return;
  }
  if (fresh == current) return Tell("POPUP_FAILED_PREVIOUS_PASSWORD");
  WhileLoading([current, fresh] {
    AccountManager::Instance().ChangePassword(current, fresh, [](bool, ErrCode code) {
      if (code == ErrCode::NONE && AppManager::instance) AppManager::instance->BeforeSceneChange();
    });
  });
}

}  // namespace tesslo
