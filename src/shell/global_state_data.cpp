/*
 * Works out names and ids from the settings and the master data, and answers questions about
 * loaded scenes, lesson progress and music. The dashboard id is cut from the account platform's
 * id, which comes from a master data row. Both are kept in function statics once found, so a
 * failed lookup is tried, and logged, again at the next call.
 */
#include "shell/global_state_data.h"

#include "content/masterdata/tables/app_tables.h"
#include "engine/core/strings.h"
#include "engine/scene/scenes.h"
#include "learning/data_controller.h"
#include "shell/app_manager.h"
#include "shell/app_settings.h"
#include "shell/debug.h"
#include "shell/sound_manager.h"

namespace tesslo {
namespace CommonGlobalStateData {
namespace {

std::string_view PlatformWord() {
  const Platform platform = Device::Current().GetPlatform();
  if (platform == Platform::Android) return "android";
  return platform == Platform::Ios ? "ios" : "";
}

}  // namespace

const AssetbundleSettings& assetbundleSettings() { return AppSettings::Current().content; }

std::string AppDataRootFolder() {
  const AccountType edition = assetbundleSettings().accountType;
  // KoreaEmbed gives "Vesk_KoreaEmbed". Renaming such an enumerator would move the folder and
  // leave the files in the old one behind.
  const bool hasOwn = edition == AccountType::KoreaEmbed || edition == AccountType::Crateview;
  return hasOwn ? "Vesk_" + EnumName(edition) : "Vesk";
}

bool IsPopupScene() {
  return std::ranges::any_of(Scenes::Loaded(), [](const Scene* scene) {
    return Contains(ToLowerAscii(scene->Name()), "popup");
  });
}

std::string PindoraAppID() {
  // Worked out once it can be: the master data does not change within a process.
  static std::string pindoraAppID;
  if (!pindoraAppID.empty()) return pindoraAppID;
  const AssetbundleSettings& settings = assetbundleSettings();
  // On a platform other than Android and iOS the middle part is empty, which leaves two
  // underscores in a row.
  const std::string key =
      fmt::format("{}_{}_{}", appIdentificationMid, PlatformWord(), settings.marketRegion);
  const MasterInfoAppID* row = MasterTableAppID::GetInfo(key);
  if (!row) {
    Debug::LogError("not found MasterInfoAppID : {}", key);
    return {};
  }
  pindoraAppID = fmt::format("{}.{}", row->AppID, settings.releaseYear);
  return pindoraAppID;
}

std::string PindoraDashboardAppID() {
  constexpr size_t kParts = 3;
  static std::string pindoraDashboardAppID;
  if (!pindoraDashboardAppID.empty()) return pindoraDashboardAppID;
  const std::vector<std::string> parts = Split(PindoraAppID(), '.');
  // Also taken while the full id is empty. Nothing is kept then, so a later call can still
  // succeed.
  if (parts.size() < kParts) return "";
  pindoraDashboardAppID = Join(std::span(parts).first(kParts), ".");
  return pindoraDashboardAppID;
}

}  // namespace CommonGlobalStateData

bool GlobalStateData::IsTutorial() {
  // With no progress to look at, the exercise counts as not yet cleared.
  if (!AppManager::instance || !AppManager::instance->dataController) return true;
  const auto* lesson = AppManager::instance->dataController->DataInfo().GetDataInfo(lessonID);
  return !lesson || !lesson->IsClearExercise(exerciseInfo.contentID);
}

void GlobalStateData::PlayBGM() {
  if (!bgmClip) return;
  const AudioSource* music = SoundManager::FindAudioSource(SoundManager::kMusicSource);
  // Clips are compared by name, so another clip object of the same name does not restart the
  // music.
  if (music && music->clip && music->clip->name == bgmClip->name && music->IsPlaying()) return;
  SoundManager::Play(bgmClip, true, 1, SoundManager::kMusicSource);
}

}  // namespace tesslo
