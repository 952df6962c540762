#include "engine/scene/scenes.h"
#include "engine/store/files.h"
#include "engine/store/storage.h"
#include "profiles/profile_manager.h"
#include "shell/message_box_popup.h"
#include "shell/storage_notice.h"
#include "shell/util/common_extension.h"
#include "tests/support/app_test.h"
#include "tests/support/balloon_play.h"
#include "tests/support/exercise_launch.h"
#include "tests/support/log_capture.h"
#include "tests/support/secret_scan.h"
#include "tools/launcher/launcher_files.h"

namespace tesslo {
namespace {

using launcher::Edition;

constexpr int64_t kBalloonPop = 80101;

struct EditionRun {
  Edition edition;
  bool useWebServer;
  /// The kid who is current once the launcher has signed the parent in.
  const char* kid;
  const char* what;
};

/// An embedded edition that the launcher has signed in: it boots to the topic screen with the
/// launcher's kid, and a child plays an exercise, with the web service and without it.
class EmbeddedEdition : public AppTest, public testing::WithParamInterface<EditionRun> {
 protected:
  void SetUp() override {
    const bool korea = GetParam().edition == Edition::Korea;
    Configure(fmt::format(R"({{"edition": "{}", "embedded": true, "useWebServer": {}}})",
                          korea ? "KoreaEmbed" : "Durnwick", GetParam().useWebServer));
    SetDevice(R"({"language": "en", "id": "device-1"})");
    launcher::WriteLauncherFiles({.dataDir = DataDir(), .edition = GetParam().edition});
  }

  /// From the topic screen, to the learning screen after it.
  void PlayBalloonPop() {
    app->Open(kBalloonPop);
    app->WaitScene("Exercise_BalloonPop");
    PlayBalloonPopWithItsTutorial(*app);
    app->Step(0.6);
    app->WaitAndTap("Done");
    app->WaitScene("LearningScene");
  }

  static std::string CurrentKid() {
    const ProfilePtr current = ProfileManager::Instance()->CurrentProfile();
    return current ? current->name() : "";
  }
};

TEST_P(EmbeddedEdition, BootsSignedInToTheTopicScreenAndPlaysAnExercise) {
  Start();
  app->Home();
  EXPECT_TRUE(Scenes::IsLoaded("MainScene"));
  EXPECT_EQ(CurrentKid(), GetParam().kid);
  app->WaitText(GetParam().kid);

  PlayBalloonPop();
}

INSTANTIATE_TEST_SUITE_P(
    BothEditions, EmbeddedEdition,
    testing::Values(EditionRun{Edition::Durnwick, true, "Lila", "DurnwickOnTheService"},
                    EditionRun{Edition::Durnwick, false, "Lila", "DurnwickOnItsOwn"},
                    EditionRun{Edition::Korea, true, "서연", "KoreaOnTheService"},
                    EditionRun{Edition::Korea, false, "서연", "KoreaOnItsOwn"}),
    [](const testing::TestParamInfo<EditionRun>& info) { return std::string(info.param.what); });

using LauncherMessageOnResume = EmbeddedEdition;

TEST_P(LauncherMessageOnResume, RestartsIntoTheKidThatItNames) {
  Start();
  app->Home();
  ASSERT_EQ(CurrentKid(), "Lila");
  launcher::HandMessage(
      {.dataDir = DataDir(), .edition = Edition::Durnwick, .profileId = "sample-amaya"});
  app->PauseAndResume();
  app->StepUntil([] { return !Scenes::IsLoaded("MainScene"); });
  // After a restart the intro goes on by itself.
  app->WaitScene("MainScene", 60);
  EXPECT_EQ(CurrentKid(), "Amaya");
  app->WaitText("Amaya");
}

INSTANTIATE_TEST_SUITE_P(Durnwick, LauncherMessageOnResume,
                         testing::Values(EditionRun{Edition::Durnwick, true, "Lila", "Signed"}),
                         [](const testing::TestParamInfo<EditionRun>& info) {
                           return std::string(info.param.what);
                         });

/// The launcher's sign-in, the sync and a child's play with the log on leave the session in the
/// credential store and the launcher's own files alone.
using EditionSecrets = EmbeddedEdition;

TEST_P(EditionSecrets, StayOutOfTheLogAndTheDataFolder) {
  const Edition edition = GetParam().edition;
  Configure(
      fmt::format(R"({{"edition": "{}", "embedded": true, "useWebServer": true, "debug": true}})",
                  edition == Edition::Korea ? "KoreaEmbed" : "Durnwick"));
  launcher::WriteLauncherFiles({.dataDir = DataDir(), .edition = edition, .withAccount = true});
  LogCapture log;
  Start();
  app->Home();
  PlayBalloonPop();
  app->Step(5);
  Quit();

  // The launcher's sign-in is turned into a session once, with the tablet's own id.
  const std::string account = edition == Edition::Korea ? "sample-korea" : "sample-durnwick";
  std::vector<std::string> logIns;
  for (const std::string& request : Service().Journal())
    if (request.starts_with(R"({"msgType":1245,)")) logIns.push_back(request);
  EXPECT_THAT(logIns, testing::ElementsAre(
                          fmt::format(R"({{"msgType":1245,"accountId":"{0}","deviceId":"device-1",)"
                                      R"("refreshToken":"{0}-refresh","accountType":{1}}})",
                                      account, edition == Edition::Korea ? 3 : 2)));

  SecretScan scan;
  scan.AddFromJournal(Service().Journal());
  scan.AddFromJournal(Service().Replies());
  for (const char* kind : {"-session", "-refresh"}) scan.Add(account + kind);
  ASSERT_GE(scan.Secrets().size(), 3u) << "the launcher's and the tokens that its refresh gave";
  // The credential store holds them, so the scan sees what a file holds.
  EXPECT_THAT(scan.InFiles(DataDir(), [](const std::string&) { return false; }),
              testing::Not(testing::IsEmpty()));
  EXPECT_THAT(scan.InLog(log.lines), testing::IsEmpty());
  EXPECT_THAT(scan.InFiles(DataDir(),
                           [](const std::string& file) {
                             return file.ends_with("/credentials.json") ||
                                    file.ends_with("/Account/Session_Serializable.data");
                           }),
              testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Signed, EditionSecrets,
                         testing::Values(EditionRun{Edition::Durnwick, true, "Lila", "Durnwick"},
                                         EditionRun{Edition::Korea, true, "서연", "Korea"}),
                         [](const testing::TestParamInfo<EditionRun>& info) {
                           return std::string(info.param.what);
                         });

/// The launcher's session files of the Korea edition, damaged as a device damages files. They are
/// the launcher's too, so the app reads what it can and leaves them for the launcher to write.
enum class SessionDamage { Truncated, RandomBytes, Empty, FolderInItsPlace };

struct DamagedSession {
  const char* file;
  SessionDamage damage;
  /// Whether the damage takes the sign-in, and with it the account's kids.
  bool signsOut;
};

class DamagedSessionFiles : public AppTest, public testing::WithParamInterface<DamagedSession> {
 protected:
  static void Spoil(const std::string& path, SessionDamage damage) {
    const std::string bytes = Files::Read(path).value_or("");
    switch (damage) {
      case SessionDamage::Truncated: return Files::Replace(path, bytes.substr(0, bytes.size() / 2));
      case SessionDamage::RandomBytes:
        return Files::Replace(path, std::string("\x9c\xff{\x01\n\xfe", 6));
      case SessionDamage::Empty: return Files::Replace(path, "");
      case SessionDamage::FolderInItsPlace: Files::Remove(path); return Files::MakeFolder(path);
    }
  }
};

TEST_P(DamagedSessionFiles, TheStartReachesTheTopicsAndALostSignInIsToldOnce) {
  const DamagedSession& file = GetParam();
  Configure(R"({"edition": "KoreaEmbed", "embedded": true, "useWebServer": true})");
  SetDevice(R"({"language": "en", "id": "device-1"})");
  launcher::WriteLauncherFiles({.dataDir = DataDir(), .edition = Edition::Korea});
  const std::string path =
      Storage::PersistentFolder() + "/../../../Vesk_KoreaEmbed/Profile/Account/" + file.file;
  ASSERT_TRUE(Files::IsFile(path)) << path;
  Spoil(path, file.damage);

  Start();
  app->Home();
  const ProfilePtr kid = ProfileManager::Instance()->CurrentProfile();
  ASSERT_TRUE(kid);
  EXPECT_EQ(kid->name(), file.signsOut ? "Guest" : "서연");
  if (file.signsOut) {
    app->WaitText(ToLocalizedText(StorageNotice::kSignInDamaged));
    Shot("sign-in-damaged");
    app->Tap("Single/Ok");
  }
  app->Step(10);
  EXPECT_FALSE(MessageBoxPopup::IsRequested()) << "told once";
  EXPECT_TRUE(Files::Exists(path)) << "left for the launcher";
}

std::string SessionCaseName(const testing::TestParamInfo<DamagedSession>& info) {
  constexpr const char* kDamages[] = {"Truncated", "RandomBytes", "Empty", "Folder"};
  const std::string file = info.param.file;
  return file.substr(0, file.find('_')) + kDamages[static_cast<int>(info.param.damage)];
}

constexpr const char* kSessionFile = "Session_Serializable.data";
constexpr const char* kAccountFile = "AccountInfo_Serializable.data";

INSTANTIATE_TEST_SUITE_P(
    Korea, DamagedSessionFiles,
    testing::Values(DamagedSession{kSessionFile, SessionDamage::Truncated, true},
                    DamagedSession{kSessionFile, SessionDamage::RandomBytes, true},
                    DamagedSession{kSessionFile, SessionDamage::Empty, true},
                    DamagedSession{kSessionFile, SessionDamage::FolderInItsPlace, true},
                    DamagedSession{kAccountFile, SessionDamage::Truncated, false},
                    DamagedSession{kAccountFile, SessionDamage::FolderInItsPlace, false}),
    SessionCaseName);

}  // namespace
}  // namespace tesslo
