// Each file that holds a child's data, damaged in each way a device damages files: the next start
// still reaches the topic screen with the child, and says what it could not keep.
#include <filesystem>
#include <random>

#include "engine/scene/scenes.h"
#include "engine/store/files.h"
#include "engine/store/storage.h"
#include "learning/data_controller.h"
#include "profiles/profile_manager.h"
#include "shell/app_manager.h"
#include "shell/message_box_popup.h"
#include "shell/util/common_extension.h"
#include "tests/support/app_test.h"
#include "tests/support/message_box.h"

namespace tesslo {
namespace {

namespace fs = std::filesystem;

constexpr int kLesson = 801;
constexpr int64_t kContent = 80101;

enum class Damage { Truncated, RandomBytes, Empty, FolderInItsPlace, NotWritable };

/// A kind of stored file: where it is, given the child's id, and what a start says once it is
/// damaged (none when the start can rebuild it all).
struct StoredFile {
  const char* name;
  std::function<std::string(const std::string& kidId)> path;
  /// Whether the damage takes the child's stars with it.
  bool holdsTheStars = false;
  const char* toldWhenDamaged = nullptr;
};

std::string Persistent() { return Storage::PersistentFolder(); }
std::string AppFolder() { return fs::path(Persistent()).parent_path(); }

const StoredFile kStoredFiles[] = {
    {"ProfileFile", [](auto& id) { return Persistent() + "/Vesk/Profile/" + id + ".profile"; }},
    {"ProgressFile", [](auto& id) { return Persistent() + "/" + id + ".save"; }, true,
     "PROGRESS_DAMAGED"},
    {"Credentials", [](auto&) { return AppFolder() + "/credentials.json"; }, false,
     "SIGN_IN_DAMAGED"},
    {"DeletionJournal",
     [](auto&) { return Persistent() + "/Vesk/Profile/DeleteProfileInfos.profile"; }},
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

  /// A child who has played: their profile, a clear, a deleted sibling and stored credentials.
  void PlayEarlier() {
    InEarlierRun([this] {
      Start();
      app->Home();
      IDataController& progress = *AppManager::instance->dataController;
      progress.DataInfo().GetOrAddDataInfo(kLesson).ClearExercise(kContent);
      progress.Save();
      ProfileManager::Instance()->LocalStorageDeleteInfoSave(
          "gone;g_ic_pa_chimg_1;GIRL;Ada;2018;100;200");
      Storage::Credentials().SetString("LOGIN_ACCID", "parent-1");
    });
  }

  /// The id of the one profile file there is.
  std::string KidId() const {
    for (const auto& entry : fs::directory_iterator(DataDir() + "/" + PersistentPath())) {
      const std::string name = entry.path().filename();
      if (name.ends_with(".profile") && !name.starts_with("Delete")) {
        return name.substr(0, name.size() - 8);
      }
    }
    return "";
  }

  static std::string PersistentPath() {
    return "Android/data/com.trelvo.wendlecast.wuzztesslostem/files/Vesk/Profile";
  }

  static std::string CaseName() {
    const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    return name.substr(name.rfind('/') + 1);
  }
};

TEST_P(DamagedFiles, TheNextStartReachesTheTopicsWithTheChild) {
  const auto& [file, damage] = GetParam();
  PlayEarlier();
  const std::string kidId = KidId();
  ASSERT_FALSE(kidId.empty());
  Storage::Open(DataDir(), "com.trelvo.wendlecast.wuzztesslostem");
  const std::string path = file.path(kidId);
  ASSERT_TRUE(Files::IsFile(path)) << path;
  Spoil(path, damage);
  if (damage == Damage::NotWritable) {
    Files::Watch([path](const std::string& written) { return written == path ? EACCES : 0; });
  }

  Start();
  app->Home();
  app->WaitScene("MainScene");
  EXPECT_EQ(ProfileManager::CurrentProfileId(), kidId);
  const bool starsLost = file.holdsTheStars && damage != Damage::NotWritable;
  EXPECT_EQ(AppManager::instance->dataController->DataInfo().ClearContetntCount(),
            starsLost ? 0 : 1);
  if (file.toldWhenDamaged && damage != Damage::NotWritable) {
    EXPECT_EQ(MessageBoxText(*app), ToLocalizedText(file.toldWhenDamaged));
    EXPECT_TRUE(fs::exists(path + ".damaged")) << "kept for support";
    Shot(CaseName());
    app->Tap("Single/Ok");
  }
  // What could not be read or written is told in a line or two, not again at every try.
  app->Step(30);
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
