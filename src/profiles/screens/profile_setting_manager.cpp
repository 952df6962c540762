/*
 * Lays the profile overlay over the running screen as an additive scene and sets it up from global
 * state, the current kid and the app manager. Show stores the main-scene flag and any replacement
 * actions before it loads the scene, because the overlay reads the flag while it is being created.
 * OnCreate claims `instance`, through which the static calls reach the loaded overlay; Hide and
 * OnDestroy release it. Taps then lead to the dashboard, the menu, a stored action or the app
 * manager, and leaving the app starts with a question.
 */
#include "profiles/screens/profile_setting_manager.h"

#include <algorithm>

#include "content/bundles/resources.h"
#include "engine/core/strings.h"
#include "engine/render/sprite.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "learning/pindora_dashboard.h"
#include "profiles/profile_manager.h"
#include "profiles/screens/avatar_sprite.h"
#include "shell/app_manager.h"
#include "shell/common_device_state.h"
#include "shell/debug.h"
#include "shell/global_state_data.h"
#include "shell/kid_lock_popup.h"
#include "shell/message_box_popup.h"
#include "shell/util/common_extension.h"

namespace tesslo {
namespace {

namespace State = CommonGlobalStateData;

/// The apps of the family whose overlay has no dashboard.
constexpr std::string_view kAppsWithoutDashboard[] = {
    "Tunelet", "Pagewick", "Flotters", "Blinkets", "Drizzlet", "Portalo", "WuzzamoStories"};

/// Shown whole up to this many characters.
constexpr size_t kLongestWholeName = 6;

void Tell(std::string_view key) { MessageBoxPopup::ShowMessageBox(ToLocalizedText(key)); }

}  // namespace

// The edition decides first: KoreaEmbed gives false for every app. Elsewhere the name must match a
// listed one exactly, so "Tunelet" gives false and an unlisted name gives true.
bool HasDashboard(AccountType accountType, std::string_view appIdentificationMid) {
  if (accountType == AccountType::KoreaEmbed) return false;
  return std::ranges::find(kAppsWithoutDashboard, appIdentificationMid) ==
         std::end(kAppsWithoutDashboard);
}

// Counts code points, not bytes, so a cut cannot split a letter of several bytes. "Matteo" has six
// and stays whole; "Charlie" has seven and becomes "Charl...".
std::string ShortProfileName(const std::string& name) {
  const std::u32string letters = ToCodePoints(name);
  if (letters.size() <= kLongestWholeName) return name;
  return ToUtf8(std::u32string_view(letters).substr(0, ProfileSettingManager::profileNameIimite)) +
         "...";
}

void ProfileSettingManager::Show(bool isMainScene) {
  State::profileSettings_isMainScene = isMainScene;
  // A load takes time, so a pending scene counts as present; otherwise two quick calls would lay
  // two overlays.
  if (Scenes::IsLoaded(kSceneName) || Scenes::IsPending(kSceneName)) return;
  Scenes::Load(kSceneName, LoadMode::Additive);
}

void ProfileSettingManager::Show(bool isMainScene, Action backButtonAction,
                                 Action homeButtonAction) {
  // The actions are static because no overlay need exist yet. They are stored even when one is
  // already loaded, and its next tap uses them.
  backButtonActionInNeVi = std::move(backButtonAction);
  homeButtonActionInNaVi = std::move(homeButtonAction);
  Show(isMainScene);
}

void ProfileSettingManager::Hide() {
  if (!Scenes::IsLoaded(kSceneName)) return;
  // Released before the unload, so static calls made in the meantime find no overlay.
  instance = nullptr;
  Scenes::Unload(kSceneName);
}

void ProfileSettingManager::ProfileSettingONOFF(bool onNoff) {
  if (!instance) {
    Debug::LogError("Profile Setting Mnager INSTANCE Null //////////////////");
    return;
  }
  // Switches the holders, not the parts, so each part keeps its own state: a pen turned off by its
  // flag stays off when its holder shows again.
  for (const Ref<Object>& part : {instance->goToHomeButtonEmbedded, instance->wuzzPen}) {
    if (part && part->Parent()) part->Parent()->SetActive(onNoff);
  }
}

// OnCreate reads the flag only once, so a change made while the overlay is up needs this call.
void ProfileSettingManager::UpdateWuzzPen() {
  if (instance && instance->wuzzPen) {
    instance->wuzzPen->SetActive(State::profileSettings_useWuzzUIPen);
  }
}

void ProfileSettingManager::OnCreate() {
  // A second overlay does not displace the first, and OnDestroy clears `instance` only for the
  // overlay that holds it.
  if (!instance) instance = this;
  if (wuzzPen) wuzzPen->SetActive(State::profileSettings_useWuzzUIPen);
  if (batteryIndicator) batteryIndicator->SetActive(false);
  ShowProfile();
  SetUpHomeButton();

  Wire(pindoraButton, &ProfileSettingManager::OnClickDashboard);
  Wire(dropDownMenuHomeButton, &ProfileSettingManager::OnClickHomeMenu);
  Wire(backButton, &ProfileSettingManager::OnClickBack);
  if (backButton) backButton->SetActive(!State::profileSettings_isMainScene);
  // The parents' pages come with their own scene; until then there is nothing to open.
  if (settingsButton) settingsButton->SetActive(Scenes::Exists(kSettingsScene));
  if (openDropDownMenu) openDropDownMenu->SetActive(false);

  // AppManagerScene is the starting value and stands for "none recorded yet". The first overlay on
  // a main screen records that screen's level, and OnClickHomeMenu returns to it.
  if (State::profileSettings_isMainScene && mainSceneLevel == SceneLevel::AppManagerScene &&
      AppManager::instance) {
    mainSceneLevel = AppManager::instance->GetCurrentScene();
  }
}

// The button stays visible where the app has no dashboard, but takes no taps.
void ProfileSettingManager::OnStart() {
  if (pindoraButton && !HasDashboard(State::accountType, State::appIdentificationMid)) {
    if (auto* button = pindoraButton->Get<Button>()) button->SetInteractable(false);
  }
}

// These statics outlive the component. Without the reset, the back button of the next screen's
// overlay could run this screen's action.
void ProfileSettingManager::OnDestroy() {
  if (instance == this) instance = nullptr;
  State::profileSettings_isMainScene = false;
  backButtonActionInNeVi = {};
}

// Without a current kid, the portrait and name stay as the scene has them; a portrait that cannot
// be found also leaves the image alone.
void ProfileSettingManager::ShowProfile() {
  IProfileManager* profiles = ProfileManager::Instance();
  const ProfilePtr current = profiles ? profiles->CurrentProfile() : nullptr;
  if (!current) {
    Debug::Log("%%%%%%%%%%%%%%%%%%%%%%%%%%%% ProfileManager.instance.CurrentProfile == null");
    return;
  }
  if (mainCharacterImage) {
    if (auto sprite = AvatarSprite(current->profileImage())) mainCharacterImage->sprite = sprite;
  }
  if (profileNameText) profileNameText->text = ShortProfileName(current->name());
}

// One flag picks which of the two home buttons is used. The other is always hidden, and the chosen
// one shows only on the main scene.
void ProfileSettingManager::SetUpHomeButton() {
  const bool isEmbedded = State::profileSettings_UseHomeUI;
  const Ref<Object> used = isEmbedded ? goToHomeButtonEmbedded : goToHomeButtonOnline;
  const Ref<Object> unused = isEmbedded ? goToHomeButtonOnline : goToHomeButtonEmbedded;
  if (unused) unused->SetActive(false);
  if (!used) return;
  used->SetActive(State::profileSettings_isMainScene);
  // Its holder leaves no gap in the menu where neither button is used.
  if (used->Parent()) used->Parent()->SetActive(State::profileSettings_isMainScene);
  StartTask(WireHomeButton(used, isEmbedded));
}

// Takes the button by value, because the caller's local is gone by the time the wait ends. It is
// tested after the wait, as the overlay may have been unloaded meanwhile.
Task ProfileSettingManager::WireHomeButton(Ref<Object> button, bool isEmbedded) {
  // On the overlay's own clock: the app manager's one delayed action belongs to the screens.
  co_await Seconds(kHomeButtonDelay);
  if (!button) co_return;
  if (auto* control = button->Get<Button>()) {
    control->onClick.Add(this, [this, isEmbedded] { GotoHome(isEmbedded); });
  }
}

void ProfileSettingManager::GotoHome(bool isEmbedded) {
  if (!AppManager::instance) return;
  if (isEmbedded) {
    AppManager::instance->ShowMessageToOpenUrl(ToLocalizedText("QUIT"),
                                               UrlSchemeManager::SchemeMsgType::None);
    return;
  }
  MessageBoxPopup::ShowMessageBox(
      ToLocalizedText("QUIT"),
      [] {
        // Leaving takes a yes and then an opened kid lock. Both answers come later, so the app
        // manager is tested again before it is used.
        KidLockPopup::ShowKidsLockPopup([](bool unlocked) {
          if (unlocked && AppManager::instance) {
            AppManager::instance->GoToOpenUrl(UrlSchemeManager::SchemeMsgType::None, "");
          }
        });
      },
      [] {});
}

void ProfileSettingManager::OnClickDashboard() {
  // Someone both offline and logged out hears about the network first.
  if (!VeskInternetManager::IsNetwork()) return Tell("KIDSAPP_DASHBOARD_ONLINE_REQUIRED");
  if (State::accessToken.empty()) return Tell("KIDSAPP_DASHBOARD_LOGIN_REQUIRED");
  PindoraDashboard::Show();
}

void ProfileSettingManager::OnClickHomeMenu() {
  if (homeButtonActionInNaVi) {
    // Runs a copy, because the action may call Show, which would replace the stored one while it
    // is still running.
    Action action = homeButtonActionInNaVi;
    return action();
  }
  // The main scene is already home, so the tap only closes the menu.
  if (State::profileSettings_isMainScene) {
    if (openDropDownMenu) openDropDownMenu->SetActive(false);
    return;
  }
  if (!AppManager::instance) return;
  AppManager::instance->ClearScene();
  AppManager::instance->NextSceneChange(mainSceneLevel);
}

void ProfileSettingManager::OnClickBack() {
  if (backButtonActionInNeVi) {
    // Runs a copy, because the action may close the overlay, and OnDestroy empties this static.
    Action action = backButtonActionInNeVi;
    return action();
  }
  if (AppManager::instance) AppManager::instance->BeforeSceneChange();
}

void ProfileSettingManager::OnClickProfile() {
  if (openDropDownMenu) openDropDownMenu->SetActive(!openDropDownMenu->IsActive());
}

// A missing object, or one without a Button, is passed over, so a scene may leave out any of these
// controls.
void ProfileSettingManager::Wire(const Ref<Object>& button,
                                 void (ProfileSettingManager::*handler)()) {
  if (!button) return;
  if (auto* control = button->Get<Button>()) control->onClick.Add(this, handler);
}

}  // namespace tesslo
