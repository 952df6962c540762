/*
 * Carries the boot from the opening video to the next scene. On a process's first run the work
 * begins when the video ends, otherwise at once; one coroutine then waits for the services in
 * turn, settles the launcher's account, starts the profiles, preloads the bundles and ends in
 * SetIntroState. There a first run goes by way of the consent check to a tap, while a later one
 * moves on by itself. The shared initial_execution flag picks between the two, and the tap handler
 * clears it. The bundle manager reports through callbacks, which set optionals that the coroutine
 * polls each frame.
 */
#include "shell/boot/intro_manager.h"

#include <cmath>

#include "content/bundles/assetbundle_manager.h"
#include "content/bundles/resources.h"
#include "content/masterdata/master_data_loader.h"
#include "engine/core/log.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "engine/store/files.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "learning/data_controller.h"
#include "learning/datacollection/log_manager.h"
#include "profiles/profile_manager.h"
#include "service/accounts/account_manager.h"
#include "service/embed_web_server.h"
#include "service/service_call.h"
#include "service/web_request_manager.h"
#include "service/web_server_manager.h"
#include "settings/privacy_policy_popup.h"
#include "shell/app_manager.h"
#include "shell/boot/loading_manager.h"
#include "shell/config_player_prefs.h"
#include "shell/debug.h"
#include "shell/global_state_data.h"
#include "shell/identification_type.h"
#include "shell/message_box_popup.h"
#include "shell/util/common_extension.h"

namespace tesslo {
namespace {

namespace State = CommonGlobalStateData;

/// The edition's embedded server, asked for only in the edition that has one.
IEmbedWebServer* KoreaServer() {
  return State::accountType == AccountType::KoreaEmbed ? EmbedWebServer::Instance() : nullptr;
}

/// Apps of the family whose terms are agreed to elsewhere, so their intro goes straight to the tap.
bool HasNoPrivacyGate() {
  using enum IdentificationType;
  // A name that matches no enumerator leaves this empty, which equals none of the three apps, so
  // the consent check stays in force.
  const std::optional<IdentificationType> app =
      EnumFromName<IdentificationType>(State::appIdentificationMid);
  return app == Blinkets || app == Drizzlet || app == Refreshel;
}

}  // namespace

bool CommonIntroManager::IsInitialExecution() { return State::initial_execution; }
void CommonIntroManager::SetInitialExecution(bool value) { State::initial_execution = value; }

void CommonIntroManager::OnCreate() {
  if (privacyPolicyInitialize) ConfigPlayerPrefs::DeleteKey(CONFIGIDX::PRIVACY_POLICY);
  const bool first = State::initial_execution;
  videoObj->SetActive(first);
  loadingObj->SetActive(first);
  taptoStart->SetActive(false);
  connectLoadingObj->SetActive(!first);
  if (!first && !backdropScene.empty()) Scenes::Load(backdropScene, LoadMode::Additive);
  if (Button* button = taptoStart->Get<Button>()) {
    // Clearing before adding leaves a single listener, so one tap moves on once.
    button->onClick.Clear();
    button->onClick.Add(this, [this] { OnClickTapToStart(); });
  }
}

void CommonIntroManager::OnStart() {
  loadingBar->fillAmount = 0;
  if (!State::initial_execution) Initialize();
}

void CommonIntroManager::VideoPlayerEnd() {
  Debug::Log("########## VideoPlayerEnd ##########");
  // Initialize sets started_ before its network check, so a repeated call cannot start a second
  // coroutine, even after the restart box has been shown.
  if (State::initial_execution && !started_) Initialize();
}

void CommonIntroManager::Initialize() {
  started_ = true;
  if (!WebRequestManager::IsNetwork()) return ShowRestartBox(kDnsFailure);
  StartTask(GoToNextSceneWhenEverythingIsLoaded());
}

// An error text alone is no failure. Once initialised, the manager must also be not ready: ready
// with an error gives false, and so does not ready without one, which is merely still loading.
bool CommonIntroManager::ContentFailed() {
  return !AssetBundleManagerInitializer::IsInitialized() ||
         (!AssetbundleManager::IsReady() && !AssetbundleManager::ErrorMessage().empty());
}

// The order of the waits is a precondition for what follows: the later steps use
// AppManager::instance without a check, and CheckPindoraLogin does the same with the profile
// manager.
Task CommonIntroManager::GoToNextSceneWhenEverythingIsLoaded() {
  co_await Until([] { return State::block_IntroBeforeRegionSelection; });
  co_await Until([] { return ProfileManager::Instance() != nullptr; });
  // An error also ends this wait, because a start-up that failed may never count as initialised
  // and the restart box below would then not be reached.
  co_await Until([] {
    return AssetBundleManagerInitializer::IsInitialized() ||
           !AssetbundleManager::ErrorMessage().empty();
  });
  // A start-up that failed reports so and leaves the manager not ready; the next boot tries again.
  if (ContentFailed()) co_return ShowRestartBox(kDnsFailure);
  co_await Until(MasterDataLoader::IsLoaded);
  co_await Until([] { return AppManager::instance && AppManager::instance->loginFinish; });
  // Comes before the profiles are started, so that a changed account and the launcher's
  // KidsProfileID are already in place for them.
  co_await CheckPindoraLogin();
  // The Korea edition takes its kids from the launcher, through its embedded server.
  if (IEmbedWebServer* server = KoreaServer()) {
    co_await server->Update(false, false);
  } else {
    co_await AppManager::instance->InitProfileManager(false);
  }
  AppManager::instance->InitLogManager();
  AppManager::instance->InitManagerMasterData();
  co_await NextFrame();
  // A change of account starts the profiles anew, on the app manager, which outlives this scene.
  AccountManager::OnAccountChanged = [](const Action& afterwards) {
    if (!AppManager::instance) return;
    if (IEmbedWebServer* server = KoreaServer()) {
      AppManager::instance->StartTask([server, afterwards]() -> Task {
        co_await server->Update(false, true);
        if (afterwards) afterwards();
      });
    } else {
      AppManager::instance->StartTask(AppManager::instance->InitProfileManager(true, afterwards));
    }
  };
  co_await PreLoadResources();
  Debug::Log("################### versionCheckEnd AppManager._instance.loginFinish: {}",
             AppManager::instance->loginFinish);
  SetIntroState();
}

// Both must hold: a kid who is known here but is not the current one still leads to the question
// about changing the account.
bool CommonIntroManager::IsSameKidsAppProfile() {
  const std::string& profileId = State::kidsAppMessage.profile.profileId;
  IProfileManager* profiles = ProfileManager::Instance();
  return profiles && profiles->IsProfile(profileId) &&
         ProfileManager::CurrentProfileId() == profileId;
}

// Leaves the account alone unless the launcher's message holds account details for a kid other
// than the current one and the parent agrees to the change.
Task CommonIntroManager::CheckPindoraLogin() {
  if (!AppManager::instance->HasPindoraMessage(true)) co_return;
  const KidsAppsMessage& message = State::kidsAppMessage;
  if (!message.authentication.HasAccountInfo() || IsSameKidsAppProfile()) co_return;
  if (!co_await MessageBoxPopup::Ask(ToLocalizedText("POP_UP_CHANGE_ACCOUNT"))) {
    // A refusal drops the whole message, so nothing later in the boot can act on the account or
    // the kid it names.
    co_return State::kidsAppMessage.Reset();
  }
  // Two replies are needed in turn: the launcher's login must be accepted before the account
  // manager is started. Only a completed sign-in takes over the kid's id; a failed one resets the
  // account.
  const Completion<bool> checked;
  WebServerManager::Instance().PindoraLoginCheck(message, checked);
  if (!co_await checked) co_return;
  const Completion<bool, SystemLanguage> signedIn;
  AccountManager::Instance().Initialize(signedIn);
  const auto [isSignedIn, language] = co_await signedIn;
  if (isSignedIn) {
    ProfileManager::Instance()->KidsProfileID = State::kidsAppMessage.profile.profileId;
  } else {
    AccountManager::Reset();
  }
}

Task CommonIntroManager::PreLoadResources() {
  if (!preloadResourceNames.empty()) {
    // Emptied before the call because the answer can arrive before the call returns; a later reset
    // would erase it and the wait below would go on.
    downloads_.reset();
    AppManager::instance->CheckAssetBundleSizeMessageBox(
        preloadResourceNames, Bind(this, [this](bool fetch) { downloads_ = fetch; }),
        [] { Runtime::RequestQuit(); });
    // Cancelling asks the app to quit and leaves downloads_ empty. The wait has to watch for that
    // too, and the next line then leaves without starting a download.
    co_await Until([this] { return downloads_.has_value() || Runtime::IsQuitRequested(); });
    if (!downloads_) co_return;
    AssetbundleManager::ClearDownloadList();
    // The whole list is queued, not just the missing names, so cached bundles go through the same
    // run.
    for (const std::string& name : preloadResourceNames) {
      AssetbundleManager::AddDownloadList(name, false);
    }
    // Empty means running, true finished and false failed. The reset and both handlers come before
    // the start, so that even a run that ends at once is noticed.
    preloadEnd_.reset();
    AssetbundleManager::OnFinished = Bind(this, [this] { preloadEnd_ = true; });
    AssetbundleManager::OnFailedDownload = Bind(this, [this] { preloadEnd_ = false; });
    AssetbundleManager::StartDownloadAssetbundle();
    // Entry 0 is the text for downloading and entry 1 the one for loading. The list needs both,
    // since at() throws on a missing index.
    loadingText->SetText(ToLocalizedText(loadingMessage.at(*downloads_ ? 0 : 1)));
    // Tests whether there is a result, not what it is: a stored false ends the loop too, and is
    // told apart after it.
    while (!preloadEnd_) {
      // The lower bound of 1 avoids a division by zero. With 4 bundles, the second one half done
      // gives 0.5 / 4 + 1 / 4 = 0.375.
      const float count = std::max(1, AssetbundleManager::DownloadMaxCount());
      loadingBar->fillAmount = AssetbundleManager::Progress() / count +
                               static_cast<float>(AssetbundleManager::DownloadIndex() - 1) / count;
      co_await NextFrame();
    }
    // The handlers are shared by all users of the bundle manager, so they are taken off before
    // anything else runs a download.
    AssetbundleManager::OnFinished = {};
    AssetbundleManager::OnFailedDownload = {};
    if (!*preloadEnd_)
      co_return ShowRestartBox(DownloadFailureKey(AssetbundleManager::ErrorMessage()));
    loadingText->SetText(ToLocalizedText(loadingMessage.at(1)));
    co_await NextFrame();
  }
  loadingBar->fillAmount = 1;
}

void CommonIntroManager::SetIntroState() {
  Debug::Log("########### SetIntroState ###########");
  if (!State::initial_execution) {
    // The new play-log manager starts switched on; the parent's answer stands.
    if (dataCollectionConsent_ && LogManager::instance) {
      LogManager::instance->logEnabled = *dataCollectionConsent_;
    }
    return OnClickTapToStart();
  }
  if (HasNoPrivacyGate()) return ShowTapToStartButton();
  const int agreeState = ConfigPlayerPrefs::getInt(CONFIGIDX::PRIVACY_POLICY);
  Debug::Log("############ agreeState : {}", agreeState);
  // Only a stored 1 counts as agreed on this device. Even then the server is asked, and the
  // consent is shown again if it has no history of an agreement.
  if (agreeState != 1) return ShowPrivacyPopup(Bind(this, [this] { ShowTapToStartButton(); }));
  WebServerManager::Instance().AcceptTermsInfo(Bind(this, [this](const AcceptTermsInfoAck& reply) {
    // Kept in a static as well as in the log manager, so that the answer outlasts both this scene
    // and the log manager's instance.
    dataCollectionConsent_ = reply.dataPrivacy;
    if (LogManager::instance) LogManager::instance->logEnabled = reply.dataPrivacy;
    if (reply.IsExistHistory) return ShowTapToStartButton();
    // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage): Bind has checked `this` is alive.
    ShowPrivacyPopup(Bind(this, [this] { ShowTapToStartButton(); }));
  }));
}

void CommonIntroManager::ShowPrivacyPopup(Action action) {
  const auto prefab = Resources::Load<Template>(PrivacyPolicyPopup::kPrefab);
  PrivacyPolicyPopup& popup = prefab->Instantiate().Require<PrivacyPolicyPopup>();
  // Reads the answer from the log manager when the popup completes, before the action moves the
  // intro on. Without a log manager the earlier answer stands. The closure needs no `this`, as the
  // consent is static.
  popup.onComplete = [action = std::move(action)] {
    if (LogManager::instance) dataCollectionConsent_ = LogManager::instance->logEnabled;
    CallIfSet(action);
  };
}

void CommonIntroManager::ShowTapToStartButton() {
  loadingObj->SetActive(false);
  taptoStart->SetActive(true);
}

void CommonIntroManager::OnClickTapToStart() {
  // Cleared before the scene changes, so that the next intro in this process skips the video, the
  // consent and the tap.
  State::initial_execution = false;
  GoToNextScene();
}

Task IntroManager::PreLoadResources() {
  co_await CommonIntroManager::PreLoadResources();
  co_await Until([] {
    return AppManager::instance && AppManager::instance->dataController &&
           AppManager::instance->dataController->IsLoad();
  });
}

void IntroManager::OnCreate() {
  _instance = this;
  CommonIntroManager::OnCreate();
}

void IntroManager::GoToNextScene() {
  AppManager& manager = *AppManager::instance;
  // Returns to an interrupted lesson. The main and lessons scenes are pushed first so that they
  // lie beneath it on the stack, and lastSceneLevel is overwritten so that this route is taken
  // once.
  if (GlobalStateData::lastSceneLevel == SceneLevel::LearningScene) {
    GlobalStateData::lastSceneLevel = SceneLevel::AppManagerScene;
    manager.PushScene(SceneLevel::MainScene);
    manager.PushScene(SceneLevel::LessonsScene);
    return manager.NextSceneChange(SceneLevel::LearningScene);
  }
  manager.NextSceneChange(SceneLevel::MainScene);
}

}  // namespace tesslo
