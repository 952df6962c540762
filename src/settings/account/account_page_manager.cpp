#include "settings/account/account_page_manager.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "service/accounts/account_manager.h"
#include "settings/account/account_log_in.h"
#include "settings/account/account_log_out.h"
#include "shell/app_manager.h"
#include "shell/global_state_data.h"
#include "shell/util/common_extension.h"

namespace tesslo {

void AccountPageManager::OnCreate() {
  for (AccountPage* page : Owner().AllBelow<AccountPage>(Search::All)) pages.emplace_back(page);
  stack_.clear();
  if (backButton) backButton->onClick.Add(this, &AccountPageManager::GoBack);
}

void AccountPageManager::OnStart() {
  for (const Ref<AccountPage>& page : pages) page->Owner().SetActive(false);
  AccountPage* first =
      AccountManager::IsNullOrEmpty() ? GetPage<AccountLogIn>() : GetPage<AccountLogOut>();
  SwitchTo(first, nullptr, AccountManager::Email());
}

void AccountPageManager::SwitchTo(AccountPage* page, AccountPage* sender,
                                  const std::string& passingData) {
  if (AccountPage* top = Top()) top->Owner().SetActive(false);
  if (!page) return;
  stack_.emplace_back(page);
  if (!passingData.empty()) page->PassData(sender, passingData);
  page->Owner().SetActive(true);
  ShowTitle(*page);
}

void AccountPageManager::GoBack() {
  if (stack_.size() == 1 &&
      AccountManager::AccType() == static_cast<int>(AccountType::KoreaEmbed) &&
      AppManager::instance && AppManager::instance->GetPrevScene() != SceneLevel::Settings) {
    // The launcher keeps this edition's account: leaving means going to it, and a parent who
    // stays keeps the page.
    AppManager::instance->ShowMessageToOpenUrl(ToLocalizedText("Quit"),
                                               UrlSchemeManager::SchemeMsgType::None);
    return;
  }
  if (AccountPage* top = Top()) {
    stack_.pop_back();
    top->Owner().SetActive(false);
  }
  if (stack_.empty()) {
    onLogIn_ = {};
    if (AppManager::instance) AppManager::instance->BeforeSceneChange();
    return;
  }
  Top()->Owner().SetActive(true);
  ShowTitle(*Top());
}

void AccountPageManager::ShowTitle(const AccountPage& page) {
  if (titleText && !page.TitleId().empty()) titleText->SetText(ToLocalizedText(page.TitleId()));
}

}  // namespace tesslo
