// Each file that holds a child's data, damaged in each way a device damages files: the next start
// still reaches the topic screen with the child, and says what it could not keep.
#include <filesystem>
#include <random>

#include "engine/core/clock.h"
#include "engine/scene/scenes.h"
#include "engine/store/files.h"
#include "engine/store/storage.h"
#include "learning/data_controller.h"
#include "learning/datacollection/data_collection_sender.h"
#include "learning/datacollection/refused_events.h"
#include "profiles/profile_manager.h"
#include "shell/app_manager.h"
#include "shell/localized_text_manager.h"
#include "shell/message_box_popup.h"
#include "shell/util/common_extension.h"
#include "tests/support/app_test.h"
#include "tests/support/message_box.h"

namespace tesslo {
namespace {

namespace fs = std::filesystem;

constexpr int kLesson = 801;
constexpr const char* kWaitingEvent =
    R"({"msgType":5501,"accId":"parent-1","profId":"p","eventName":"unit_open"})";
constexpr int64_t kContent = 80101;

enum class Damage { Truncated, RandomBytes, Empty, FolderInItsPlace, NotWritable };

constexpr const char* kOnline = R"({"edition": "Quillmere"})";
constexpr const char* kDurnwick =
    R"({"edition": "Durnwick", "embedded": true, "useWebServer": false})";

std::string Persistent() { return Storage::PersistentFolder(); }
std::string AppFolder() { return fs::path(Persistent()).parent_path(); }
/// The data folder that the app was given, three levels above the app's own.
std::string DataFolder() { return fs::path(AppFolder()).parent_path().parent_path().parent_path(); }
/// The stored master database, whichever phase it is for.
std::string MasterDatabase(const std::string&) {
  for (const fs::directory_entry& entry : fs::directory_iterator(Persistent())) {
    const std::string name = entry.path().filename();
    if (name.starts_with("master_data_") && name.ends_with(".bytes")) return entry.path();
  }
  return Persistent() + "/master_data_none.bytes";
}
std::string OnlineKids() { return Persistent() + "/Vesk/Profile"; }
/// The launcher's folder for kids without a sign-in, three levels above the app's own.
std::string DurnwickKids() { return Persistent() + "/../../../Vesk/Profile/NotAccount"; }

/// A kind of stored file: the edition that keeps it, where it is given the child's id, and what a
/// start says once it is damaged (none when the start can rebuild it all).
struct StoredFile {
  const char* name;
  const char* edition;
  std::string (*kids)();
  std::function<std::string(const std::string& kidId)> path;
  /// Whether the damage takes the child's stars with it.
  bool holdsTheStars = false;
  const char* toldWhenDamaged = nullptr;
  /// Whether the damage forgets who played last, so that the start picks a child of its own.
  bool holdsTheCurrentChild = false;
  /// Whether a start reads it, and so sets a folder in its place aside.
  bool isReadAtStart = true;
};

const StoredFile kStoredFiles[] = {
    {"ProfileFile", kOnline, OnlineKids,
     [](auto& id) { return OnlineKids() + "/" + id + ".profile"; }},
    {"ProgressFile", kOnline, OnlineKids,
     [](auto& id) { return Persistent() + "/" + id + ".save"; }, true, "PROGRESS_DAMAGED"},
    {"Credentials", kOnline, OnlineKids, [](auto&) { return AppFolder() + "/credentials.json"; },
     false, "SIGN_IN_DAMAGED"},
    // Read, and set aside, when a deletion or the sync first uses it.
    {"DeletionJournal", kOnline, OnlineKids,
     [](auto&) { return OnlineKids() + "/DeleteProfileInfos.profile"; }, false, nullptr, false,
     false},
    {"LauncherProfileFile", kDurnwick, DurnwickKids,
     [](auto& id) { return DurnwickKids() + "/" + id + ".profile"; }},
    {"CurrentProfileFile", kDurnwick, DurnwickKids,
     [](auto&) { return DurnwickKids() + "/CurrentProfileLogOut.data"; }},
    {"DeviceId", kOnline, OnlineKids, [](auto&) { return DataFolder() + "/device_id"; }},
    {"Preferences", kOnline, OnlineKids, [](auto&) { return AppFolder() + "/preferences.json"; },
     false, nullptr, true},
    {"Language", kOnline, OnlineKids, [](auto&) { return Persistent() + "/Vesk/Save/Language"; }},
    {"MasterDatabase", kOnline, OnlineKids, MasterDatabase},
    {"EventQueue", kOnline, OnlineKids,
     [](auto&) { return Persistent() + "/datacollection.data"; }},
    {"RefusedEvents", kOnline, OnlineKids,
     [](auto&) { return Persistent() + "/datacollection.refused"; }},
};

void Spoil(const std::string& path, Damage damage) {
  const std::string bytes = Files::Read(path).value_or("");
  switch (damage) {
    case Damage::Truncated: return Files::Replace(path, bytes.substr(0, bytes.size() / 2));
    case Damage::RandomBytes: {
      std::string noise(64, '\0');
      std::mt19937 random(7);
      for (char& c : noise) c = static_cast<char>(random() % 256);
      return Files::Replace(path, noise);
    }
    case Damage::Empty: return Files::Replace(path, "");
    case Damage::FolderInItsPlace: Files::Remove(path); return Files::MakeFolder(path);
    case Damage::NotWritable: return;
  }
}

using Case = std::tuple<StoredFile, Damage>;

std::string CaseName(const testing::TestParamInfo<Case>& info);

class DamagedFiles : public AppTest, public testing::WithParamInterface<Case> {
 protected:
  ~DamagedFiles() override { Files::Watch({}); }

  /// A child who has played: their profile, a clear, a younger sibling who comes first in every
  /// edition's order, a deleted one and stored credentials.
  void PlayEarlier() {
    InEarlierRun([this] {
      Start();
      app->Home();
      IProfileManager& kids = *ProfileManager::Instance();
      const ProfilePtr child = kids.CurrentProfile();
      IDataController& progress = *AppManager::instance->dataController;
      progress.DataInfo().GetOrAddDataInfo(kLesson).ClearExercise(kContent);
      progress.Save();
      kids.OnCreateProfile(
          std::make_shared<ProfileInfo>("", ProfileInfo::AvatarName(2), ProfileInfo::Gender::GIRL,
                                        "Ben", "2020", Clock::UnixMilliseconds() + 1, 0),
          {}, {});
      kids.SetCurrentProfile(child);
      kids.LocalStorageDeleteInfoSave("gone;g_ic_pa_chimg_1;GIRL;Ada;2018;100;200");
      Storage::Credentials().SetString("LOGIN_ACCID", "parent-1");
      LocalizedTextManager::SaveLanguage(SystemLanguage::English);
      // A learning event that waits for the service, and one that it refused.
      Service().AddFault({.path = "datacollection", .times = server::Fault::kAlways, .hang = true});
      DataCollectionSender::instance->SendEvent(kWaitingEvent);
      RefusedEvents refused;
      refused.Load(Persistent() + "/datacollection.refused");
      refused.Add({kWaitingEvent});
      app->Step(1);
    });
    Service().ClearFaults();
  }

  /// The id of the child who played, from their file.
  static std::string KidId(const StoredFile& file) {
    for (const ProfileInfo& kid :
         ProfileFolder(file.kids()).Load().value_or(std::vector<ProfileInfo>())) {
      if (kid.name() != "Ben") return kid.profile_ID();
    }
    return "";
  }

  static std::string CaseName() {
    const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    return name.substr(name.rfind('/') + 1);
  }
};

TEST_P(DamagedFiles, TheNextStartReachesTheTopicsWithTheChild) {
  const auto& [file, damage] = GetParam();
  Configure(file.edition);
  PlayEarlier();
  Storage::Open(DataDir(), "com.trelvo.wendlecast.wuzztesslostem");
  const std::string kidId = KidId(file);
  ASSERT_FALSE(kidId.empty());
  const std::string path = file.path(kidId);
  ASSERT_TRUE(Files::IsFile(path)) << path;
  Spoil(path, damage);
  if (damage == Damage::NotWritable) {
    Files::Watch([path](const std::string& written) { return written == path ? EACCES : 0; });
  }

  Start();
  app->Home();
  app->WaitScene("MainScene");
  EXPECT_EQ(ProfileManager::Instance()->ProfileCount(), 2) << "none replaced, none dropped";
  if (file.holdsTheCurrentChild && damage != Damage::NotWritable) {
    EXPECT_TRUE(ProfileManager::Instance()->GetProfileUUID(kidId)) << "the child is still there";
    EXPECT_TRUE(Files::IsFile(Persistent() + "/" + kidId + ".save")) << "with their stars";
  } else {
    EXPECT_EQ(ProfileManager::CurrentProfileId(), kidId);
    const bool starsLost = file.holdsTheStars && damage != Damage::NotWritable;
    EXPECT_EQ(AppManager::instance->dataController->DataInfo().ClearContetntCount(),
              starsLost ? 0 : 1);
  }
  if (file.toldWhenDamaged && damage != Damage::NotWritable) {
    EXPECT_EQ(MessageBoxText(*app), ToLocalizedText(file.toldWhenDamaged));
    EXPECT_TRUE(fs::exists(path + ".damaged")) << "kept for support";
    Shot(CaseName());
    app->Tap("Single/Ok");
  }
  // A file that the start writes, and may not, says so.
  app->Step(1);
  if (damage == Damage::NotWritable && MessageBoxPopup::IsRequested()) {
    EXPECT_EQ(MessageBoxText(*app), ToLocalizedText("STORAGE_NOT_WRITABLE"));
    Shot(CaseName());
    app->Tap("Single/Ok");
  }
  // What could not be read or written is told in a line or two, not again at every try.
  app->Step(30);
  if (damage == Damage::FolderInItsPlace && file.isReadAtStart) {
    EXPECT_FALSE(fs::is_directory(path)) << "set aside, so that the file can be written again";
  }
  EXPECT_LE(app->TakeErrors().size(), 3u);
  EXPECT_FALSE(MessageBoxPopup::IsRequested()) << "told once";
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
  constexpr const char* kDamages[] = {"Truncated", "RandomBytes", "Empty", "Folder", "NotWritable"};
  return std::string(std::get<0>(info.param).name) +
         kDamages[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(EveryKindAndDamage, DamagedFiles,
                         testing::Combine(testing::ValuesIn(kStoredFiles),
                                          testing::Values(Damage::Truncated, Damage::RandomBytes,
                                                          Damage::Empty, Damage::FolderInItsPlace,
                                                          Damage::NotWritable)),
                         CaseName);

}  // namespace
}  // namespace tesslo
