/// State that the whole app shares. It lasts as long as the process: a restart keeps all of it.
#pragma once

#include <memory>
#include <vector>

#include "shell/account_type.h"
#include "shell/exercise_info.h"
#include "shell/kids_apps_message.h"
#include "shell/scene_level.h"
#include "shell/session_set.h"

namespace tesslo {

struct AssetbundleSettings;
class AudioClip;
class Sprite;

/// Video quality.
enum class DefinitionState { HD, SD };

/// What every app of the launcher's family has.
namespace CommonGlobalStateData {

// Who this app is. The boot fills these in.
inline std::string version = "v1.0.0";
inline std::string appProductId;
inline std::string appIdentificationMid;
inline std::string identification;
inline std::string google_play_uri;
inline std::string app_store_uri;
inline AccountType accountType = AccountType::Quillmere;

// The launcher.
inline const std::string launcher_appIdentificationMid = "Portalo";
inline const std::string launcher_identification = "com.trelvo.wendlecast.launcher";
inline const std::string launcher_google_play_uri =
    "market://details?id=" + launcher_identification;
inline const std::string launcher_app_store_uri = "https://tesslo.example/apps/launcher";
/// The message last accepted.
inline KidsAppsMessage kidsAppMessage;

// The parent's sign-in.
inline SessionSet sessionSet;
/// Empty when signed out.
inline std::string accessToken;

// The parent's choices.
inline bool usingCellular = false;
inline DefinitionState definitionState = DefinitionState::SD;
inline bool isOnKidsMode = false;

// What the parents' pages show. The option rows come from the settings file.
inline bool option_useWifi = false;
inline bool option_useCellular = true;
inline bool option_useClearContent = true;
inline bool option_useDefinition = false;
inline bool UseBluetoothPen = false;
inline bool option_useKidsMode = false;
inline bool option_useProfileSync = false;
/// What the options page hands the tablet's kids-mode app when it opens it.
inline std::string kidsModeMessage;
inline bool settings_Account = true;
inline bool settings_UserProfile = true;
inline bool profileSettings_UseHomeUI = false;
inline bool profileSettings_useWuzzUIPen = false;
inline bool profileSettings_isMainScene = false;
/// The signal bars, weakest first.
inline std::vector<std::shared_ptr<Sprite>> wifiSprite;

// The exercise being played.
inline ExerciseInfo exerciseInfo;
inline int masterdata_version = 0;
/// Clock::Now when its loading scene ended.
inline float startExeciseTime = 0;

/// A page is ignoring its buttons while a step runs.
inline bool block_button_click = false;
/// True once the boot's region and account step is over; the intro waits for it.
inline bool block_IntroBeforeRegionSelection = false;
/// True until the first tap-to-start, and again once the downloads have been cleared.
inline bool initial_execution = true;

const AssetbundleSettings& assetbundleSettings();
/// The name of the family's folder: "Vesk", or "Vesk_" and the edition where it has its own.
std::string AppDataRootFolder();
/// Whether a scene with "popup" in its name is loaded.
bool IsPopupScene();
/// This app's id on the account platform. Empty, and logged, when the master data has none.
std::string PindoraAppID();
/// The first three dotted parts of that; empty when it has fewer.
std::string PindoraDashboardAppID();

}  // namespace CommonGlobalStateData

/// What this app adds.
namespace GlobalStateData {

using namespace CommonGlobalStateData;

constexpr float ScreenResolutionWidth = 1280;
constexpr float ScreenResolutionHeight = 720;

inline int subjectID = 1;
inline int subjectGroupID = 21;
inline int lessonID = 0;
inline int currentLessonPageIndex = 0;
inline std::string selectedFileName;
/// The scene that showed when the app handed over to the launcher.
inline SceneLevel lastSceneLevel = SceneLevel::AppManagerScene;
inline std::shared_ptr<AudioClip> bgmClip;

/// True until the current exercise has been cleared in the current lesson.
bool IsTutorial();
/// Loops `bgmClip`, unless it is playing already.
void PlayBGM();

}  // namespace GlobalStateData
}  // namespace tesslo
