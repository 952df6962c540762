#include "engine/device/device.h"
#include "engine/store/files.h"
#include "engine/store/storage.h"
#include "tests/support/app_test.h"

namespace tesslo {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::MatchesRegex;

constexpr const char* kAppFolder = "Android/data/com.trelvo.wendlecast.wuzztesslostem";

enum class Damage { FolderInPlace, RandomBytes };

struct StartFile {
  /// Under the data folder.
  std::string path;
  Damage damage;
  /// Whether the start sets the damaged one aside, rather than writing over it.
  bool isSetAside;
  /// What the log says of it.
  std::string logged;
};

void PrintTo(const StartFile& file, std::ostream* out) {
  *out << file.path << (file.damage == Damage::FolderInPlace ? ", a folder" : ", random bytes");
}

class DamagedStartFile : public AppTest, public testing::WithParamInterface<StartFile> {};

TEST_P(DamagedStartFile, IsSetAsideOrFetchedAgainAndTheAppReachesTheTopics) {
  const StartFile& file = GetParam();
  InEarlierRun([&] {
    Start();
    app->Home();
  });
  const std::string path = DataDir() + "/" + file.path;
  Files::SetAside(path);
  Files::Remove(path + std::string(Files::kSetAsideEnd));
  if (file.damage == Damage::FolderInPlace) {
    Files::Replace(path + "/inside", "what a folder in its place holds");
  } else {
    Files::Replace(path, std::string("\xff\xfe\x01\x80 not\x00 text \xc3", 15));
  }

  Start();
  app->Home();
  EXPECT_FALSE(Files::IsFolder(path));
  EXPECT_EQ(Files::Exists(path + std::string(Files::kSetAsideEnd)), file.isSetAside);
  // The id that goes out in every post is the one kept for the next start.
  const std::string id = Device::Current().Identity().id;
  EXPECT_THAT(id, MatchesRegex("[0-9a-f]{32}"));
  EXPECT_EQ(Files::Read(DataDir() + "/device_id"), id);
  if (file.logged.empty()) {
    EXPECT_THAT(app->TakeErrors(), testing::IsEmpty());
  } else {
    EXPECT_THAT(app->TakeErrors(), Contains(HasSubstr(file.logged)));
  }
}

const std::string kPreferences = std::string(kAppFolder) + "/preferences.json";
const std::string kCredentials = std::string(kAppFolder) + "/credentials.json";
const std::string kDatabase = std::string(kAppFolder) + "/files/master_data_prod.bytes";

INSTANTIATE_TEST_SUITE_P(
    StartFiles, DamagedStartFile,
    testing::Values(
        StartFile{"device_id", Damage::FolderInPlace, true, "device id cannot be read"},
        StartFile{"device_id", Damage::RandomBytes, true, "device id is no text"},
        StartFile{kPreferences, Damage::FolderInPlace, true, "Stored settings are unreadable"},
        StartFile{kPreferences, Damage::RandomBytes, true, "Stored settings are unreadable"},
        StartFile{kCredentials, Damage::FolderInPlace, true, "Stored settings are unreadable"},
        StartFile{kCredentials, Damage::RandomBytes, true, "Stored settings are unreadable"},
        StartFile{kDatabase, Damage::FolderInPlace, true, "master data is no file"},
        StartFile{"launcher_message.json", Damage::FolderInPlace, true,
                  "launcher's message cannot be read"},
        // Its digest is not the listed one, so a fresh copy replaces it as a new version would.
        StartFile{kDatabase, Damage::RandomBytes, false, ""}));

}  // namespace
}  // namespace tesslo
