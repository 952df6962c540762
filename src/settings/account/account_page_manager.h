/// The account scene: one page shown at a time under a title bar, and a back button that walks
/// back through the pages that were opened.
#pragma once

#include "engine/scene/component.h"
#include "settings/account/account_page.h"

namespace tesslo {

class Button;
class Text;

class AccountPageManager : public Component {
 public:
  /// Hides the page on top and shows `page` with what it is handed. Empty data leaves the page
  /// the messenger it had.
  void SwitchTo(AccountPage* page, AccountPage* sender, const std::string& passingData);
  template <class T>
  T* SwitchTo(AccountPage* sender, const std::string& passingData) {
    T* page = Get<T>();
    if (page) SwitchTo(page, sender, passingData);
    return page;
  }
  template <class T>
  AccountPage* GetPage() const {
    for (const Ref<AccountPage>& page : pages) {
      if (dynamic_cast<T*>(page.Get())) return page;
    }
    return nullptr;
  }
  template <class T>
  T* Get() const {
    return dynamic_cast<T*>(GetPage<T>());
  }
  /// Closes the page on top. Closing the last leaves the scene, but in the launcher's edition,
  /// which asks first and keeps the page when the parent stays.
  void GoBack();

  AccountPage* Top() const { return stack_.empty() ? nullptr : stack_.back().Get(); }

  /// Told of a successful log-in. Cleared when the page stack runs empty.
  static Action& OnLogIn() { return onLogIn_; }

  Ref<Text> titleText;
  Ref<Button> backButton;
  std::vector<Ref<AccountPage>> pages;

  TESSLO_DESCRIBE(AccountPageManager, (Component), titleText, backButton, GoBack)

 private:
  void OnCreate() override;
  void OnStart() override;
  void ShowTitle(const AccountPage& page);

  std::vector<Ref<AccountPage>> stack_;
  static inline Action onLogIn_;
};

}  // namespace tesslo
