/// The intro scene: where the app waits for everything the boot began (the region and the
/// account, the profiles, the content, the master data and the sign-in), runs the steps that need
/// all of them, brings in the bundles of the home screen and offers the tap to start. The first
/// time in a process the intro video plays first; after a restart only a spinner shows, and the
/// intro goes on by itself.
#pragma once

#include "engine/scene/component.h"

namespace tesslo {

class Image;
class Text;

class CommonIntroManager : public Component {
 public:
  /// Once for each intro scene, whatever ended the video.
  void VideoPlayerEnd();
  void OnClickTapToStart();
  void ShowTapToStartButton();
  /// Places the consent over everything; `action` runs once it has been saved.
  void ShowPrivacyPopup(Action action);

  /// The options need no loading here: they come with the app's settings.
  virtual void LoadOptionData() {}

  static bool IsInitialExecution();
  static void SetInitialExecution(bool value);

  Ref<Object> videoObj;
  Ref<Object> loadingObj;
  Ref<Object> connectLoadingObj;
  Ref<Object> taptoStart;
  /// Filled from 0 to 1 while the bundles of the home screen come in.
  Ref<Image> loadingBar;
  Ref<Text> loadingText;
  std::vector<std::string> preloadResourceNames;
  /// "Downloading..." and "Loading...", as text keys.
  std::vector<std::string> loadingMessage;
  /// For trying the consent again: each opening of the intro forgets that it was given.
  bool privacyPolicyInitialize = false;
  /// A switch of the authoring tools, which the app has none of; it changes nothing here.
  bool skipIntroInEditor = false;
  /// Laid behind the intro when no clip plays. A scene of its own, so that the first start, whose
  /// clip covers the whole screen, neither loads nor keeps its pictures.
  std::string backdropScene;

  TESSLO_DESCRIBE(CommonIntroManager, (Component), videoObj, loadingObj, connectLoadingObj,
                  taptoStart, loadingBar, loadingText, preloadResourceNames, loadingMessage,
                  privacyPolicyInitialize, skipIntroInEditor, backdropScene, OnClickTapToStart)

 protected:
  void OnCreate() override;
  void OnStart() override;
  virtual void GoToNextScene() = 0;
  virtual Task PreLoadResources();
  virtual void SetIntroState();

 private:
  void Initialize();
  /// The launcher's sign-in, where its message brings another account than the one here.
  Task CheckPindoraLogin();
  /// The launcher's kid is known here and is the current one.
  static bool IsSameKidsAppProfile();
  Task GoToNextSceneWhenEverythingIsLoaded();
  /// False, with its box up, when the content manager failed before it was ready.
  static bool ContentFailed();

  /// The parent's last answer on data collection in this process, which a restart reapplies.
  static inline std::optional<bool> dataCollectionConsent_;
  bool started_ = false;
  /// Whether the preload must fetch anything, once the question has been answered.
  std::optional<bool> downloads_;
  /// Whether the preload's run worked, once it has ended.
  std::optional<bool> preloadEnd_;
};

class IntroManager : public CommonIntroManager {
 public:
  static inline Ref<IntroManager> _instance;

  TESSLO_DESCRIBE(IntroManager, (CommonIntroManager))

 private:
  void OnCreate() override;
  void GoToNextScene() override;
  /// Also waits for the current kid's lesson progress.
  Task PreLoadResources() override;
};

}  // namespace tesslo
