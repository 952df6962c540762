/// The one object that lasts from a boot to the next restart. It changes scenes, remembers the way
/// back, and runs the tasks that must outlive a scene. Reach it through AppManager::instance.
#pragma once

#include "engine/scene/component.h"
#include "shell/assetbundle_settings.h"
#include "shell/scene_stack.h"
#include "shell/url_scheme_manager.h"

namespace tesslo {

struct regionURL;

/// The size that the download question names: whole megabytes, a half to the even one, at least 1.
int DownloadPromptMegabytes(int64_t bytes);

class CommonAppManager : public Component {
 public:
  // Boot.

  /// The version check's answer: the code's name, or "Error" when no reply came.
  void VerSionCheck(const std::string& errCode, const std::string& phase,
                    const std::vector<regionURL>& regionURLs);
  /// Points the transport at the region, starts the content and signs the account in.
  void VerSionCheckFinishState(const std::string& phase, const regionURL& region);
  /// Ends the account step: the intro's last gate opens and learning events begin to go out.
  virtual void LoginFinish();
  /// Leaves the account empty, but in the Korea edition, whose account the launcher keeps.
  void CreateAccountAndProfile();
  /// A message from the launcher restarts the app, unless it came while the app was starting.
  void ReceiveMessage(const std::string& msg);
  /// Takes over a sign-in that the launcher's message carries.
  void CheckKidsAppLogin();
  /// Takes the launcher's pending message, and with `setData` keeps it as the one accepted. False
  /// without a message, or with one that is no message of the family.
  bool HasPindoraMessage(bool setData);
  /// Makes the kid that the accepted message names the current one.
  void InitPindoraProfileData();

  // Scenes.

  /// Pushes the level at once, and starts loading its scene in the next frame.
  void NextSceneChange(SceneLevel level, Action onLoaded = {});
  /// Goes back to the last scene that differs from the current one.
  void BeforeSceneChange(Action onLoaded = {});
  /// Makes the current scene anew and leaves the stack alone.
  void ReloadCurrentScene();

  /// Where there are several listeners, leaves only the first enabled.
  static void ActivateOnlyOneAudioListener();

  SceneLevel GetCurrentScene() const { return currentScene; }
  SceneLevel GetPrevScene() const;
  SceneLevel PopPrevScene() { return sceneList_.PopPrevious(currentScene); }
  void PushScene(SceneLevel level) { sceneList_.Push(level); }
  void RemoveSceneInList(SceneLevel level) { sceneList_.Remove(level); }
  void RemoveLearningStepsInList() { sceneList_.RemoveLearningSteps(); }
  void ClearScene() { sceneList_.Clear(); }
  const std::vector<SceneLevel>& SceneList() const { return sceneList_.Levels(); }

  // Downloads.

  /// Whether the bundle may be fetched now. False after a box that says why: no network, or wifi
  /// needed while mobile data is off; `onFinish` runs once that box is done, and at once on true.
  bool CanDownload(const std::string& bundleName, Action onFinish);

  /// Asks before fetching the listed bundles that are neither open nor stored: `onOK(true)` when
  /// some must be fetched (after a yes, where the question is on), `onOK(false)` when none.
  void CheckAssetBundleSizeMessageBox(const std::vector<std::string>& bundleNames,
                                      std::function<void(bool)> onOK, Action onCancel);

  // The one delayed action.

  /// Cancels the pending action, which then never runs.
  void StartDelayAction(float delay, Action onAction);
  void StopDelayAction() { delayAction_.Stop(); }

  // Profiles.

  /// Ends once the profile manager has started. For an account without profiles it never does: a
  /// box signs out and restarts, unless the Korea edition's caller gave `onFailed`.
  Task InitProfileManager(bool showLoadingUI, Action onComplete = {}, Action onFailed = {});
  /// Starts the current kid's play log.
  void InitLogManager();
  /// Takes the profile limits from the master data.
  void InitManagerMasterData();

  // Leaving.

  /// Blacks out the screen, destroys this object at once and boots again from the first scene.
  void ReStartApplication();
  /// Opens this app's store page.
  void OpenMarket();
  /// Asks `message`, and on yes hands over to the launcher; says so when there is no launcher.
  void ShowMessageToOpenUrl(const std::string& message, UrlSchemeManager::SchemeMsgType type);
  /// Opens the launcher, or its store page, and restarts.
  virtual void GoToOpenUrl(UrlSchemeManager::SchemeMsgType type, const std::string& message);

  SceneLevel currentScene = SceneLevel::AppManagerScene;
  // These three come from the edition's settings at boot.

  /// The version check, regions and web accounts; false signs in from the device's own files.
  bool useWebServer = true;
  /// The master data comes from the web folder rather than from its bundle.
  bool useWebMasterData = true;
  bool useFPS = false;
  /// Ask before downloading content.
  bool useAssetBundleSizeMessage = true;
  /// Handed to the content manager: the app's settings, or on the road without the web service
  /// the folder of bundles that the device holds.
  AssetbundleSettings assetbundleSettings;
  /// Scene 0 sets it. Without it the managers and the start-up are left to whoever made this
  /// object, as tests of single managers do.
  bool boot = false;

  /// The account step is over; the intro waits for it.
  bool loginFinish = false;
  /// Until the end of the launch step.
  bool firstRun = true;

  TESSLO_DESCRIBE(CommonAppManager, (Component), currentScene, useAssetBundleSizeMessage, boot)

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  /// Makes the managers that outlive a restart, where the last boot has not left them.
  void CreatePersistentManagers();
  /// The launcher's account and profile files, for the editions that share its sign-in.
  void LoadLauncherSession();
  /// The sign-in without the web service.
  void EmbeddedLogin();
  /// Without the web service, the content comes from a folder that a storage volume holds.
  void InitAssetbundleSetting();
  /// Starts the content manager, unless an earlier boot has; else the master data, where that
  /// boot could not have it.
  void StartContent();

 private:
  Task LoadSceneChange(Action onLoaded);
  Task AskAboutTheSize(std::vector<std::string> missing, std::function<void(bool)> onOK,
                       Action onCancel);
  Task AnswerOnceTheIntroShows(std::string errCode, std::string phase,
                               std::vector<regionURL> regions);

  SceneStack sceneList_;
  TaskHandle delayAction_;
};

}  // namespace tesslo
