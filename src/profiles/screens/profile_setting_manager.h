/// The profile overlay, a scene of its own laid over the topic, lesson and learning screens: the
/// current kid's portrait and name, the way back and home, the parents' dashboard and settings,
/// and on the topic screen the way out to the launcher.
#pragma once

#include "engine/scene/component.h"
#include "shell/account_type.h"
#include "shell/scene_level.h"

namespace tesslo {

class Image;
class Text;

/// A name of more than six characters keeps five, followed by "...".
std::string ShortProfileName(const std::string& name);
/// Whether the overlay's dashboard button answers in that edition of that app.
bool HasDashboard(AccountType accountType, std::string_view appIdentificationMid);

class ProfileSettingManager : public Component {
 public:
  static constexpr const char* kSceneName = "ProfileSettings";
  static constexpr const char* kSettingsScene = "Settings";
  /// The number of characters kept of a long name.
  static constexpr int profileNameIimite = 5;

  static ProfileSettingManager* Instance() { return instance; }
  Object* OpenDropDownMenu() const { return openDropDownMenu.Get(); }

  /// Lays the overlay over the screen, unless it is there already. The topic screen is the main
  /// scene; the others show a back button.
  static void Show(bool isMainScene);
  static void Show(bool isMainScene, Action backButtonAction, Action homeButtonAction);
  static void Hide();
  /// Shows or hides the launcher's home button and the pen, where an overlay is loaded.
  static void ProfileSettingONOFF(bool onNoff);
  static void UpdateWuzzPen();

  void OnClickDashboard();
  void OnClickHomeMenu();
  void OnClickBack();
  /// The portrait opens and closes the menu.
  void OnClickProfile();

  Ref<Object> wuzzPen;
  Ref<Object> goToHomeButtonEmbedded;
  Ref<Object> goToHomeButtonOnline;
  Ref<Object> batteryIndicator;
  Ref<Image> mainCharacterImage;
  Ref<Text> profileNameText;
  Ref<Object> dropDownMenuHomeButton;
  Ref<Object> backButton;
  Ref<Object> pindoraButton;
  Ref<Object> settingsButton;
  Ref<Object> openDropDownMenu;

  static inline SceneLevel mainSceneLevel = SceneLevel::AppManagerScene;
  static inline Action backButtonActionInNeVi;
  static inline Action homeButtonActionInNaVi;

  TESSLO_DESCRIBE(ProfileSettingManager, (Component), wuzzPen, goToHomeButtonEmbedded,
                  goToHomeButtonOnline, batteryIndicator, mainCharacterImage, profileNameText,
                  dropDownMenuHomeButton, backButton, pindoraButton, settingsButton,
                  openDropDownMenu, OnClickDashboard, OnClickHomeMenu, OnClickBack, OnClickProfile)

 private:
  /// The home button takes taps only after this long, so that the tap that opened a screen
  /// cannot leave the app.
  static constexpr float kHomeButtonDelay = 0.3f;

  static inline ProfileSettingManager* instance = nullptr;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void ShowProfile();
  void SetUpHomeButton();
  Task WireHomeButton(Ref<Object> button, bool isEmbedded);
  void GotoHome(bool isEmbedded);
  void Wire(const Ref<Object>& button, void (ProfileSettingManager::*handler)());
};

}  // namespace tesslo
