/*
 * Turns taps on the parents' menu into scene changes and fits the menu to the running edition. A
 * button looks up its scene by name when it is created; a tap then goes to that scene, or back,
 * through AppManager, and the settings button passes the kids' lock first. The menu fills the
 * account row and hides unwanted rows in OnCreate, but leaves the profile row to OnStart. Hiding a
 * row also takes its height from the card around it.
 */
#include "settings/setting_popup.h"

#include "content/masterdata/tables/app_tables.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/device.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "profiles/screens/kids_information.h"
#include "service/accounts/account_manager.h"
#include "service/web_request_manager.h"
#include "shell/app_manager.h"
#include "shell/config_player_prefs.h"
#include "shell/global_state_data.h"
#include "shell/kid_lock_popup.h"
#include "shell/message_box_popup.h"
#include "shell/util/common_extension.h"

namespace tesslo {
namespace {

void ChangeScene(SceneLevel level) {
  if (AppManager::instance) AppManager::instance->NextSceneChange(level);
}

void GoBack() {
  if (AppManager::instance) AppManager::instance->BeforeSceneChange();
}

}  // namespace

// The two enums are matched by spelling, not by value, so their order may differ, but renaming an
// entry in just one of them cuts the link.
std::optional<SceneLevel> SceneOf(SettingLevel level) {
  return EnumFromName<SceneLevel>(EnumName(level));
}

void SettingPopup::OnCreate() {
  if (auto* button = Owner().Get<Button>()) button->onClick.Add(this, &SettingPopup::OnOffSettings);
  if (settingLevel == SettingLevel::Go_To_Before_Scene) {
    isOpenButton = false;
    return;
  }
  isOpenButton = true;
  if (const std::optional<SceneLevel> scene = SceneOf(settingLevel)) {
    sceneLevel = *scene;
  } else {
    Log::Error("Need to add [ {} ] in SceneLevel Enum of AppManager Script",
               EnumName(settingLevel));
  }
}

void SettingPopup::ShowBlock(bool isShown) {
  if (blockAllButtonPanel) blockAllButtonPanel->SetActive(isShown);
}

void SettingPopup::OnOffSettings() {
  // Asked before the block goes up, so a tap refused for lack of a network leaves the menu usable.
  if (settingLevel == SettingLevel::Account && !WebRequestManager::IsNetwork()) {
    return MessageBoxPopup::ShowMessageBox(ToLocalizedText("DNS_FAILURE"));
  }
  ShowBlock(true);
  if (!isOpenButton) {
    const bool onMenu = Scenes::Active().Name() == "Settings";
    // The hook receives GoBack and decides when, or whether, to run it; outside the menu scene the
    // way back is taken at once.
    if (BackButtonClickedAtSettings && onMenu) return BackButtonClickedAtSettings(GoBack);
    return GoBack();
  }
  switch (settingLevel) {
    case SettingLevel::Settings_TermsOfService:
      // The scene change carries just a level, so the chosen agreement is left in the preferences
      // before leaving.
      ConfigPlayerPrefs::setInt(CONFIGIDX::TERMS_TYPE, termsType);
      return ChangeScene(sceneLevel);
    case SettingLevel::Settings:
      CallIfSet(SettingOnOffclick, true);
      return KidLockPopup::ShowKidsLockPopup(Bind(this, [this](bool isUnlocked) {
        CallIfSet(SettingOnOffclick, false);
        // A closed lock leaves the screen as it was, and usable.
        if (!isUnlocked) return ShowBlock(false);
        ChangeScene(sceneLevel);
      }));
    default: return ChangeScene(sceneLevel);
  }
}

// Length is measured in UTF-16 units, so a character above 0xFFFF costs two. An address of 25
// ASCII letters comes back as its first 20 plus the dots, 23 in all; one of exactly 20 comes back
// unchanged.
std::string AccountInfoInSettings::ShownEmail(const std::string& email) {
  std::u16string units;
  for (const char32_t point : ToCodePoints(email)) {
    if (point > 0xFFFF) {
      // The 20 bits left after subtracting 0x10000 are split into two halves of ten: 0x1F600
      // leaves 0xF600, which gives 0xD83D and 0xDE00.
      units += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
      units += static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
    } else {
      units += static_cast<char16_t>(point);
    }
  }
  if (units.size() <= textLimit) return email;
  // Cut by units, as the limit counts them, without splitting a pair.
  size_t kept = textLimit;
  // A high half in the last kept place has its partner just past the cut, so it is dropped too and
  // 19 units remain.
  if (units[kept - 1] >= 0xD800 && units[kept - 1] < 0xDC00) --kept;
  std::u32string points;
  for (size_t i = 0; i < kept; ++i) {
    const char16_t unit = units[i];
    if (unit >= 0xD800 && unit < 0xDC00) {
      // Pairs were written whole above and the cut keeps them whole, so reading one unit ahead
      // stays within the kept part.
      points += static_cast<char32_t>(0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00));
    } else {
      points += unit;
    }
  }
  return ToUtf8(points) + "...";
}

void AccountInfoInSettings::RenewalAccountInfo() {
  if (!accountText) return;
  accountText->SetText(AccountManager::IsNullOrEmpty() ? ToLocalizedText("SIGN_IN")
                                                       : ShownEmail(AccountManager::Email()));
}

void SupportLink::ClickSupprotLinkBtn() {
  if (supportURLKey.empty()) return;
  const MasterInfoConstantValue* row = MasterTableConstantValue::GetInfo(supportURLKey);
  if (!row) return;
  // Surrounding blanks go first, because the test below looks at the very first characters.
  const std::string address(Trim(row->ConstantText));
  // The address comes from downloaded data: only a web page may be opened from it.
  if (!address.starts_with("https://") && !address.starts_with("http://")) {
    return Log::Warning("The support address is no web address: {}", address);
  }
  Device::Current().OpenLink(address);
}

void SettingManager::OnCreate() {
  if (btnMyAccount) {
    if (auto* account = btnMyAccount->FindBelow<AccountInfoInSettings>(Search::All)) {
      account->RenewalAccountInfo();
    }
  }
  CheckButtonWillOFF();
}

void SettingManager::OnStart() {
  // By now every object of the menu has set itself up.
  if (!btnUserProfiles) return;
  if (auto* row = btnUserProfiles->FindBelow<UserProfilesInSettings>(Search::All)) {
    row->RenewalUserProfiles();
  }
}

// A row that is already hidden is passed over, so its height is subtracted once even when several
// checks pick the same row. A card 600 high that loses a row of 80 ends at 520 and keeps its
// width.
void SettingManager::HideRow(Object& row) {
  if (!row.IsActive()) return;
  // The menu's background loses the row's height; a row elsewhere shrinks the card that holds it.
  Object* card = parentBg && row.IsWithin(*parentBg) ? parentBg.Get() : row.Parent();
  if (card) card->SetSize({card->Size().x, card->Size().y - row.Size().y});
  row.SetActive(false);
}

void SettingManager::CheckButtonWillOFF() {
  namespace State = CommonGlobalStateData;
  if (btnMyAccount && !State::settings_Account) HideRow(*btnMyAccount);
  if (btnUserProfiles && !State::settings_UserProfile) HideRow(*btnUserProfiles);
  // A row whose page is not part of this build would lead nowhere.
  for (SettingPopup* button : Owner().AllBelow<SettingPopup>()) {
    const std::optional<SceneLevel> scene = SceneOf(button->settingLevel);
    // A level without a scene of its name is left in place here; going back is no page that could
    // be absent.
    if (scene && !Scenes::Exists(EnumName(*scene))) HideRow(button->Owner());
  }
}

}  // namespace tesslo
