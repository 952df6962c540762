/// One page of the account scene, and what the pages share: the text that the page before passed
/// on, the title key, the input checks and their boxes.
#pragma once

#include <initializer_list>

#include "engine/scene/component.h"
#include "settings/account/account_rules.h"

namespace tesslo {

class AccountPage;
class AccountPageManager;
class InputField;

/// What the page that opened a page handed it: the user, or the user, ";" and the account id.
class PageDataMessenger {
 public:
  PageDataMessenger() = default;
  PageDataMessenger(AccountPage* sender, std::string data)
      : sender_(sender), data_(std::move(data)) {}

  /// None when the page manager opened the page.
  AccountPage* Sender() const;
  const std::string& Data() const { return data_; }

 private:
  Ref<AccountPage> sender_;
  std::string data_;
};

class AccountPage : public Component {
 public:
  AccountPageManager& PageManager() const;
  const std::string& TitleId() const { return titleId; }
  void TitleId(std::string key) { titleId = std::move(key); }
  const PageDataMessenger& DataMessenger() const { return dataMessenger; }
  void PassData(AccountPage* sender, std::string passingData);

  static bool IsInputFieldsNotEmpty(std::initializer_list<const InputField*> fields);
  /// False for an empty text; else whether an address shows anywhere in it.
  static bool IsValidEmail(std::string_view email);
  static bool IsValidPhoneNumber(std::string_view phoneNumber);
  static int PasswordCheck(std::string_view pass, std::string_view rePass);
  static std::string GetErrorMessage(int verdict);
  /// With the calling codes of the country table.
  static std::string AddSpaceAfterCountryCode(const std::string& text);

  TESSLO_DESCRIBE(AccountPage, (Component))

 protected:
  /// Once, when the page first becomes active.
  virtual void OnPageCreated() {}
  /// Each time the page is shown, after its messenger has been set.
  virtual void OnPageActivated() {}

  /// A one-button box with the text of `key`, without action.
  static void Tell(std::string_view key);
  /// Shows the rule's box when the entries break it.
  static bool PasswordPasses(const std::string& pass, const std::string& rePass);
  /// Runs `request` once the loading popup is up; the account manager hides it.
  static void WhileLoading(Action request);
  /// Runs `check` whenever one of the fields changes.
  void CheckOnChange(std::initializer_list<InputField*> fields, const Action& check);

  std::string titleId;
  PageDataMessenger dataMessenger;

 private:
  void OnCreate() final;
  void OnEnable() final;

  Ref<AccountPageManager> pageManager_;
};

}  // namespace tesslo
