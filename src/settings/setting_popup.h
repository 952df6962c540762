/// The parents' pages: the menu and the buttons that open its pages or go back from them. The
/// settings button itself puts the number lock in front of the menu.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/text.h"
#include "shell/scene_level.h"

namespace tesslo {

/// What a button of the parents' pages does. A level opens the scene of the same name.
enum class SettingLevel {
  Settings,
  Account,
  Settings_KidsInformation,
  Settings_Options,
  Settings_PrivacyPolicy,
  Settings_TermsOfService,
  Settings_About,
  Settings_OpenSource,
  Go_To_Before_Scene,
  Account_ESL,
  Settings_KidsInformation_esl
};
TESSLO_DESCRIBE_ENUM(SettingLevel, Settings, Account, Settings_KidsInformation, Settings_Options,
                     Settings_PrivacyPolicy, Settings_TermsOfService, Settings_About,
                     Settings_OpenSource, Go_To_Before_Scene, Account_ESL,
                     Settings_KidsInformation_esl)

/// The scene that a level opens, when there is one.
std::optional<SceneLevel> SceneOf(SettingLevel level);

class SettingPopup : public Component {
 public:
  /// Told true when the lock is about to open and false once it has closed.
  static inline std::function<void(bool)> SettingOnOffclick;
  /// When set, a back tap on the menu hands it the way back instead of going back at once.
  static inline std::function<void(Action)> BackButtonClickedAtSettings;
  static void SetSettingOnOffclick(std::function<void(bool)> hook) {
    SettingOnOffclick = std::move(hook);
  }
  static void SetBackButtonClickedAtSettings(std::function<void(Action)> hook) {
    BackButtonClickedAtSettings = std::move(hook);
  }

  void OnOffSettings();

  SettingLevel settingLevel = SettingLevel::Go_To_Before_Scene;
  /// Shown from the click until the way on is known.
  Ref<Object> blockAllButtonPanel;
  /// The agreement that a terms button opens.
  int termsType = -1;
  bool isOpenButton = false;
  SceneLevel sceneLevel = SceneLevel::Settings;

  TESSLO_DESCRIBE(SettingPopup, (Component), settingLevel, blockAllButtonPanel, termsType,
                  sceneLevel, OnOffSettings)

 private:
  void OnCreate() override;
  void ShowBlock(bool isShown);
};

/// Fills the account row: the e-mail, shortened, or an invitation to sign in.
class AccountInfoInSettings : public Component {
 public:
  static constexpr int textLimit = 20;

  /// At most `textLimit` UTF-16 units of the e-mail, then "...".
  static std::string ShownEmail(const std::string& email);
  void RenewalAccountInfo();

  Ref<Text> accountText;

  TESSLO_DESCRIBE(AccountInfoInSettings, (Component), accountText, RenewalAccountInfo)

 private:
  void OnCreate() override { RenewalAccountInfo(); }
};

/// Opens the support page named by a row of the constant table.
class SupportLink : public Component {
 public:
  void ClickSupprotLinkBtn();

  std::string supportURLKey;

  TESSLO_DESCRIBE(SupportLink, (Component), supportURLKey, ClickSupprotLinkBtn)
};

/// Lays out the menu: rows that the edition switches off, or whose page this build lacks, go, and
/// the background shrinks by their heights.
class SettingManager : public Component {
 public:
  void CheckButtonWillOFF();

  Ref<Object> btnMyAccount;
  Ref<Object> btnUserProfiles;
  Ref<Object> btnOption;
  Ref<Object> parentBg;

  TESSLO_DESCRIBE(SettingManager, (Component), btnMyAccount, btnUserProfiles, btnOption, parentBg)

 private:
  void OnCreate() override;
  void OnStart() override;
  void HideRow(Object& row);
};

}  // namespace tesslo
