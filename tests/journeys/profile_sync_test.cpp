#include <filesystem>

#include "engine/core/json.h"
#include "engine/scene/scenes.h"
#include "engine/store/digest.h"
#include "engine/store/files.h"
#include "engine/store/storage.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "profiles/profile_manager.h"
#include "profiles/screens/profile_sync_ui.h"
#include "profiles/screens/rename_profile_popup.h"
#include "profiles/sync/data_sync.h"
#include "service/messages/sync_messages.h"
#include "shell/kid_lock_popup.h"
#include "shell/message_box_popup.h"
#include "tests/support/app_test.h"
#include "tests/support/message_box.h"
#include "tests/support/number_lock.h"
#include "tools/launcher/launcher_files.h"

namespace tesslo {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

constexpr char kSession[] = "sample-durnwick-session";

/// A parent of the Durnwick edition, signed in through the launcher, who syncs the kids of the
/// tablet with the launcher's: the launcher left Amaya as the server has her, Ravi changed, Ana
/// beside the server's Anna, a Kasun of the tablet's own beside the server's, and Lila.
class ProfileSyncJourney : public AppTest {
 protected:
  void SetUp() override {
    Configure(R"({"edition": "Durnwick", "embedded": true, "optionRows": {"profileSync": true}})");
    SetDevice(R"({"language": "en", "id": "device-1"})");
    launcher::WriteLauncherFiles({.dataDir = DataDir()});
    BeforeStart();
    Start();
    app->Home();
  }

  /// What a test lays in the data folder once the launcher has written its files.
  virtual void BeforeStart() {}

  /// Through the number lock, up to the options page.
  void OpenOptions() {
    app->WaitAndTap("Profile");
    app->WaitAndTap("SettingsButton");
    PassNumberLock(*app);
    app->WaitScene("Settings");
    app->WaitAndTap("Options");
    app->WaitScene("Settings_Options");
  }

  /// From the options page to the sync screen.
  void OpenSync() {
    OpenOptions();
    app->WaitAndTap("option_profilesync/Open");
    app->WaitText(
        "7\u00a0profiles differ between this tablet and the launcher. Choose what to do with "
        "each.");
    app->Tap("Single/Ok");
    app->WaitScene("ProfileSync");
  }

  /// The row of a kid, by name and by where it was found.
  std::string Row(const std::string& name, bool onDevice) {
    for (ProfileSyncItem* item : Scenes::FindAll<ProfileSyncItem>()) {
      const DataSync::SyncProfile& kid = item->Profile();
      if (kid.name == name && kid.isLocal == onDevice) return item->Owner().Path();
    }
    ADD_FAILURE() << "no row for " << name;
    return "";
  }

  /// Scrolls the list until the row's part can be tapped, and taps it.
  void TapRow(const std::string& name, bool onDevice, const std::string& part) {
    for (int tries = 0; tries < 12 && !app->CanTap(Row(name, onDevice) + part); ++tries) {
      // Down the list first, then back up.
      if (tries < 6) app->Drag({640, 480}, {640, 300}, 0.3);
      if (tries >= 6) app->Drag({640, 300}, {640, 480}, 0.3);
      app->Step(0.5);
    }
    app->Tap(Row(name, onDevice) + part);
    app->Step(0.2);
  }

  /// Says yes to each question and OK to each box, until the list answers again.
  void AnswerEverything() {
    ASSERT_TRUE(app->StepUntil([&] {
      if (app->CanTap("Pair/Yes")) app->Tap("Pair/Yes");
      if (app->CanTap("Single/Ok")) app->Tap("Single/Ok");
      return !app->CanTap("Pair/Yes") && !app->CanTap("Single/Ok") && !DataSync::IsRunning() &&
             !Scenes::IsLoaded("LoadingPopupScene");
    }));
    app->Step(0.5);
  }

  std::vector<std::string> Sent(MsgType type) { return Service().Journal(type); }

  /// What the result list shows, row by row.
  std::vector<std::string> Results() {
    std::vector<std::string> results;
    for (ProfileResultItem* row : Scenes::FindAll<ProfileResultItem>()) {
      results.push_back(row->nameText->text + ": " + row->syncedTypeText->text);
    }
    return results;
  }

  /// Progress that only the launcher's server holds, of the Ravi whom the tablet has changed.
  void GiveTheServersRaviProgress() {
    Service().Post(ToJson(embed_ProfileDataMergeLocalReq{.session = kSession,
                                                         .logAccId = "sample-durnwick",
                                                         .profId = "sample-ravi",
                                                         .blinkets = {51}}));
  }

  static constexpr char kSignedIn[] =
      R"("session":"sample-durnwick-session","logAccId":"sample-durnwick")";

  /// An edit of a kid, as it goes out under the launcher's session.
  static std::string Edit(const std::string& fields) {
    return std::string("{\"msgType\":1309,") + kSignedIn + "," + fields + "}";
  }

  static std::string Launcher(const std::string& below) {
    return std::filesystem::weakly_canonical(Storage::PersistentFolder() + "/../../../").string() +
           "/" + below;
  }
};

TEST_F(ProfileSyncJourney, KeepsMergesAndDeletesThroughTheScreensAndEndsWithTheServersKids) {
  OpenSync();
  Shot("lists");
  // Ana and Anna are one edit apart: the star on Ana brings Anna along.
  TapRow("Ana", true, "/Star");
  Shot("star");
  app->Tap("Merge");
  app->WaitText(
      "Merge the selected profiles (1) into Ana (GIRL, 2021)? Their play records move "
      "to Ana.");
  Shot("merge_question");
  AnswerEverything();

  for (const char* name : {"Kasun", "Lila", "Ravi"}) TapRow(name, true, "/Select");
  app->Tap("Keep");
  AnswerEverything();
  TapRow("Kasun", false, "/Select");
  TapRow("Ravi", false, "/Select");
  app->Tap("Delete");
  AnswerEverything();

  app->WaitText("Your profiles are now the same on this tablet and in the launcher.");
  app->Step(0.5);
  Shot("result");
  std::vector<std::string> results;
  for (ProfileResultItem* row : Scenes::FindAll<ProfileResultItem>()) {
    results.push_back(row->nameText->text + ": " + row->syncedTypeText->text);
  }
  EXPECT_THAT(results, ElementsAre("Amaya: Already the same", "Ana: Merged", "Kasun: Kept",
                                   "Lila: Kept", "Ravi: Kept", "Kasun: Deleted", "Ravi: Deleted"));

  const std::string signedIn =
      R"("session":"sample-durnwick-session","logAccId":"sample-durnwick")";
  EXPECT_THAT(
      Sent(MsgType::PROFILE_CREATE_REQ),
      ElementsAre(
          "{\"msgType\":1301," + signedIn +
              R"(,"profId":"device-ana","profName":"Ana","birthYear":2021,"gender":1,"avatar":4,"createTm":1700000001000})",
          "{\"msgType\":1301," + signedIn +
              R"(,"profId":"device-kasun","profName":"Kasun","birthYear":2020,"gender":2,"avatar":5,"createTm":1700000002000})",
          "{\"msgType\":1301," + signedIn +
              R"(,"profId":"device-lila","profName":"Lila","birthYear":2022,"gender":1,"avatar":2,"createTm":1700000003000})"));
  EXPECT_THAT(
      Sent(MsgType::PROFILE_EDIT_REQ),
      ElementsAre(
          "{\"msgType\":1309," + signedIn +
          R"(,"profId":"sample-ravi","profName":"Ravi","avatar":3,"birthYear":2018,"gender":2,"updateTm":1700000000000})"));
  EXPECT_THAT(Sent(MsgType::PROFILE_DATA_MERGE_REQ),
              ElementsAre("{\"msgType\":1313," + signedIn +
                          R"(,"fromProfId":"sample-anna","toProfId":"device-ana"})"));
  // The server's Ravi stays: the tablet's copy of that id is kept.
  EXPECT_THAT(Sent(MsgType::PROFILE_DELETE_REQ),
              ElementsAre("{\"msgType\":1307," + signedIn + R"(,"profId":"sample-anna"})",
                          "{\"msgType\":1307," + signedIn + R"(,"profId":"sample-kasun"})"));
  EXPECT_THAT(
      Sent(MsgType::PROFILE_DATA_MERGE_LOCAL_REQ),
      ElementsAre(
          "{\"msgType\":1315," + signedIn +
              R"(,"profId":"device-ana","blinkets":[11,12],"iBlinketStar":3,"dateTmBlinketStar":1700000000000,"booksFavs":[],"songsFavs":[],"chimsyLessons":[],"chimsy2Lessons":[],"tesslo1Lessons":[],"tesslo2Lessons":[],"tesslo3Lessons":[],"tesslo4Lessons":[],"tesslo5Lessons":[],"tesslo6Lessons":[],"tesslo7Lessons":[],"tesslo8Lessons":[],"tesslo9Lessons":[],"tesslo10Lessons":[]})",
          "{\"msgType\":1315," + signedIn +
              R"(,"profId":"device-lila","blinkets":[31],"iBlinketStar":3,"dateTmBlinketStar":1700000000000,"booksFavs":[],"songsFavs":[],"chimsyLessons":[],"chimsy2Lessons":[],"tesslo1Lessons":[],"tesslo2Lessons":[],"tesslo3Lessons":[],"tesslo4Lessons":[],"tesslo5Lessons":[],"tesslo6Lessons":[],"tesslo7Lessons":[],"tesslo8Lessons":[],"tesslo9Lessons":[],"tesslo10Lessons":[]})"));

  // The tablet holds the server's kids now, and no play data is left behind.
  const std::string account = Launcher("Vesk/Profile/Account/sample-durnwick");
  EXPECT_THAT(
      Files::ListFiles(account),
      UnorderedElementsAre("sample-amaya.profile", "sample-ravi.profile", "device-ana.profile",
                           "device-kasun.profile", "device-lila.profile"));
  EXPECT_THAT(Files::ListFolders(Storage::PersistentFolder() + "/Vesk/Log"), IsEmpty());
  const std::string cache =
      Storage::PersistentFolder() + "/Vesk/UserData/" + ToHex(Sha256(kSession)) + "/";
  EXPECT_EQ(Files::Read(cache + "Blinkets.data"),
            R"({"msgType":1512,"errCode":1,"list":[)"
            R"({"profId":"sample-amaya","star":0,"unlocked":[]},)"
            R"({"profId":"sample-ravi","star":0,"unlocked":[]},)"
            R"({"profId":"device-ana","star":3,"unlocked":[11,12]},)"
            R"({"profId":"device-kasun","star":0,"unlocked":[]},)"
            R"({"profId":"device-lila","star":3,"unlocked":[31]}]})"
            "\n");
  EXPECT_FALSE(Files::IsFolder(Storage::PersistentFolder() + "/Vesk/UserData/" + kSession));
}

TEST_F(ProfileSyncJourney, AKeepThatHangsCanBeCancelledAndTheListTakesChoicesAgain) {
  OpenSync();
  Service().AddFault({.msgType = MsgType::PROFILE_CREATE_REQ, .hang = true});
  TapRow("Lila", true, "/Select");
  app->Tap("Keep");
  app->WaitAndTap("Pair/Yes");
  ASSERT_TRUE(app->StepUntil([&] { return Sent(MsgType::PROFILE_CREATE_REQ).size() == 1; }));
  // A press where Keep is, while the step waits, asks nothing and sends nothing again.
  app->Tap(Vec2{330, 645});
  app->Step(0.5);
  EXPECT_FALSE(app->CanTap("Pair/Yes"));
  EXPECT_EQ(Sent(MsgType::PROFILE_CREATE_REQ).size(), 1u);
  // The step stays covered, and its cover offers a way out after a while.
  app->WaitAndTap("LoadingPopup/Dialog/Panel/Cancel", 10);
  ASSERT_TRUE(app->StepUntil([] { return !DataSync::IsRunning(); }));

  Service().ClearFaults();
  TapRow("Lila", true, "/Select");
  app->Tap("Keep");
  AnswerEverything();
  EXPECT_EQ(Sent(MsgType::PROFILE_CREATE_REQ).size(), 2u);
  EXPECT_FALSE(app->Shows("Lila"));
}

TEST_F(ProfileSyncJourney, DeletingTheServersCopyFirstWaitsAndKeepingTheTabletsGoesOverIt) {
  GiveTheServersRaviProgress();
  OpenSync();
  TapRow("Ravi", false, "/Select");
  app->Tap("Delete");
  AnswerEverything();
  // The tablet's Ravi is still undecided: the server's copy stays until it is.
  EXPECT_THAT(Sent(MsgType::PROFILE_DELETE_REQ), IsEmpty());
  Shot("waiting-delete");

  TapRow("Ravi", true, "/Select");
  app->Tap("Keep");
  AnswerEverything();
  EXPECT_THAT(
      Sent(MsgType::PROFILE_EDIT_REQ),
      ElementsAre(Edit(
          R"("profId":"sample-ravi","profName":"Ravi","avatar":3,"birthYear":2018,"gender":2,"updateTm":1700000000000)")));

  for (const char* name : {"Ana", "Kasun", "Lila"}) TapRow(name, true, "/Select");
  app->Tap("Keep");
  AnswerEverything();
  TapRow("Anna", false, "/Select");
  TapRow("Kasun", false, "/Select");
  app->Tap("Delete");
  AnswerEverything();

  app->WaitText("Your profiles are now the same on this tablet and in the launcher.");
  Shot("waiting-delete-result");
  EXPECT_THAT(Results(),
              ElementsAre("Amaya: Already the same", "Ravi: Deleted", "Ravi: Kept", "Ana: Kept",
                          "Kasun: Kept", "Lila: Kept", "Anna: Deleted", "Kasun: Deleted"));
  EXPECT_THAT(
      Sent(MsgType::PROFILE_DELETE_REQ),
      ElementsAre(std::string("{\"msgType\":1307,") + kSignedIn + R"(,"profId":"sample-anna"})",
                  std::string("{\"msgType\":1307,") + kSignedIn + R"(,"profId":"sample-kasun"})"));
  // The server's progress of Ravi came through, and the tablet keeps it.
  const std::string cache =
      Storage::PersistentFolder() + "/Vesk/UserData/" + ToHex(Sha256(kSession)) + "/";
  EXPECT_THAT(Files::Read(cache + "Blinkets.data"),
              testing::Optional(
                  testing::HasSubstr(R"({"profId":"sample-ravi","star":0,"unlocked":[51]})")));
}

TEST_F(ProfileSyncJourney, DeletingBothCopiesOfAKidSendsTheWaitingDeleteWithTheSecond) {
  OpenSync();
  TapRow("Ravi", false, "/Select");
  app->Tap("Delete");
  AnswerEverything();
  EXPECT_THAT(Sent(MsgType::PROFILE_DELETE_REQ), IsEmpty());
  TapRow("Ravi", true, "/Select");
  app->Tap("Delete");
  AnswerEverything();
  EXPECT_THAT(
      Sent(MsgType::PROFILE_DELETE_REQ),
      ElementsAre(std::string("{\"msgType\":1307,") + kSignedIn + R"(,"profId":"sample-ravi"})"));
  EXPECT_FALSE(app->Shows("Ravi"));
}

TEST_F(ProfileSyncJourney,
       KeepingANameThatIsKeptAlreadyAsksForOneOfLettersAndDigitsUntilItIsGiven) {
  OpenSync();
  TapRow("Kasun", true, "/Select");
  app->Tap("Keep");
  AnswerEverything();
  TapRow("Kasun", false, "/Select");
  app->Tap("Keep");
  ASSERT_TRUE(app->StepUntil([] { return Scenes::IsLoaded("ProfileRenamePopupScene"); }));
  app->Step(0.5);
  const std::string panel = "RenameProfilePopup/Dialog/Panel/";
  const auto popup = [] { return Scenes::Find<RenameProfilePopup>(); };
  EXPECT_EQ(popup()->prevNameText->text, "Kasun");
  const auto okTakesIt = [&] { return popup()->okButton->IsInteractable(); };
  EXPECT_FALSE(okTakesIt());

  // Each change of the text is judged at once; a space counts as a special character.
  const auto typed = [&](const std::string& name) {
    app->Tap(panel + "Field");
    app->Key("End");
    for (int letter = 0; letter < 24; ++letter) app->Key("Backspace");
    if (!name.empty()) app->Type(name);
    app->Step(0.2);
  };
  for (const auto& [name, verdict] : {std::pair("Kasun Two", "Use only letters and numbers."),
                                      {"Lila", "A profile on this tablet already has this name."},
                                      {"lila", "This name is free."},
                                      {"", "Please enter your child’s name."}}) {
    typed(name);
    EXPECT_EQ(popup()->resultText->text, verdict) << name;
    EXPECT_EQ(okTakesIt(), std::string_view(verdict) == "This name is free.") << name;
  }
  typed("ABCDEFGHIJKLMNOPQRSTU");
  EXPECT_EQ(popup()->inputField->text, "ABCDEFGHIJKLMNOPQRST") << "twenty letters at most";
  EXPECT_EQ(popup()->inputLengthText->text, "20/20");
  typed("Kasun2");
  EXPECT_EQ(popup()->inputLengthText->text, "6/20");
  Shot("rename");

  // A keep cannot be cancelled: the popup comes back until a name is given.
  app->Tap(panel + "Cancel");
  ASSERT_TRUE(app->StepUntil([] { return !Scenes::IsLoaded("ProfileRenamePopupScene"); }));
  ASSERT_TRUE(app->StepUntil([] { return Scenes::IsLoaded("ProfileRenamePopupScene"); }));
  app->Step(0.5);
  typed("Kasun2");
  app->Tap(panel + "Ok");
  app->WaitText("Keep the profile Kasun2 (BOY, 2019)?");
  AnswerEverything();
  EXPECT_FALSE(app->Shows("Kasun2")) << "kept, and so off the list";
  // The new name reached the server once, before the keep found it there as it stands.
  EXPECT_THAT(
      Sent(MsgType::PROFILE_EDIT_REQ),
      ElementsAre(Edit(
          R"("profId":"sample-kasun","profName":"Kasun2","avatar":5,"birthYear":2019,"gender":2,"updateTm":1600000004000)")));
}

TEST_F(ProfileSyncJourney, TheCheckingPopupsCancelEndsAHangingListAndTheSyncCanStartAgain) {
  Service().AddFault({.msgType = MsgType::PROFILE_LIST_REQ, .hang = true});
  OpenOptions();
  app->WaitAndTap("option_profilesync/Open");
  ASSERT_TRUE(app->StepUntil([] { return Scenes::IsLoaded("ProfileSyncCheckingPopupScene"); }));
  app->Step(1);
  Shot("checking");
  EXPECT_FALSE(app->CanTap("ProfileSyncCheckingPopup/Dialog/Panel/Cancel"));
  // The list step's own cover goes first, then the checking popup's.
  app->WaitAndTap("LoadingPopup/Dialog/Panel/Cancel", 10);
  app->Step(0.5);
  Shot("checking-cancel");
  app->WaitAndTap("ProfileSyncCheckingPopup/Dialog/Panel/Cancel", 10);
  ASSERT_TRUE(app->StepUntil([] {
    return !Scenes::IsLoaded("ProfileSyncCheckingPopupScene") &&
           !Scenes::IsLoaded("LoadingPopupScene") && !DataSync::IsRunning();
  }));
  app->Step(0.5);
  Shot("checking-cancelled");
  EXPECT_EQ(Sent(MsgType::PROFILE_LIST_REQ).size(), 1u);

  // The options page takes presses again, and a new sync goes through; the fault held the first
  // list reading only, which never comes back.
  app->WaitAndTap("option_profilesync/Open");
  app->WaitText(
      "7\u00a0profiles differ between this tablet and the launcher. Choose what to do with each.");
  app->Tap("Single/Ok");
  app->WaitScene("ProfileSync");
}

/// The same parent once the tablet holds the launcher's kids as the server has them, so that the
/// sync has nothing to decide and goes straight to its finishing step.
class FinishingSync : public ProfileSyncJourney {
 protected:
  void BeforeStart() override {
    const std::string account = Launcher("Vesk/Profile/Account/sample-durnwick/");
    Files::RemoveFolder(account);
    for (const std::string line :
         {"sample-amaya;g_ic_pa_chimg_0;GIRL;Amaya;2020;1600000001000;1600000001000",
          "sample-ravi;g_ic_pa_chimg_3;BOY;Ravi;2021;1600000002000;1600000002000",
          "sample-anna;g_ic_pa_chimg_1;GIRL;Anna;2021;1600000003000;1600000003000",
          "sample-kasun;g_ic_pa_chimg_5;BOY;Kasun;2019;1600000004000;1600000004000"}) {
      Files::Replace(account + line.substr(0, line.find(';')) + ".profile", line + "\n");
    }
  }

  void OpenTheFinishingStep() {
    OpenOptions();
    app->WaitAndTap("option_profilesync/Open");
    app->WaitScene("ProfileSync");
  }

  size_t ListsAsked() { return Sent(MsgType::WUZZ_CHIMSY_LIST_EX_REQ).size(); }

  /// The results stand, say that the sync did not finish, and the screen can be left.
  void LeaveTheUnfinishedResults() {
    app->WaitText(
        "The sync did not finish. Your choices are kept; run the sync again from the settings.");
    EXPECT_FALSE(Scenes::IsLoaded("LoadingPopupScene"));
    EXPECT_THAT(Results(), ElementsAre("Amaya: Already the same", "Anna: Already the same",
                                       "Kasun: Already the same", "Ravi: Already the same"));
    Shot("unfinished");
    app->WaitAndTap("Leave");
    app->WaitAndTap("Pair/Yes");
    app->WaitScene("Settings_Options");
  }
};

TEST_F(FinishingSync, OneThatCannotSaveRunsOnceSaysWhyAndLeavesAWayOut) {
  // A file where the cache of the sibling apps' data would go.
  Files::Replace(Storage::PersistentFolder() + "/Vesk/UserData", "in the way\n");
  OpenTheFinishingStep();
  EXPECT_EQ(MessageBoxText(*app),
            "The sync could not save its data on this tablet, so it stopped here. What was done "
            "before is kept.");
  Shot("cannot-save");
  app->Tap("Single/Ok");
  app->Step(30);
  EXPECT_EQ(ListsAsked(), 1u);
  EXPECT_THAT(app->TakeErrors(), Contains(HasSubstr("UserData")));
  LeaveTheUnfinishedResults();
  EXPECT_EQ(ListsAsked(), 1u);
}

TEST_F(FinishingSync, AFolderInPlaceOfItsCacheIsSetAsideAndTheSyncFinishes) {
  const std::string cache =
      Storage::PersistentFolder() + "/Vesk/UserData/" + ToHex(Sha256(kSession)) + "/Chimsy.data";
  Files::MakeFolder(cache);
  OpenTheFinishingStep();
  app->WaitText("Your profiles are now the same on this tablet and in the launcher.");
  EXPECT_TRUE(Files::IsFile(cache));
  EXPECT_TRUE(Files::IsFolder(cache + ".damaged"));
  EXPECT_FALSE(MessageBoxPopup::IsShowing());
  EXPECT_THAT(app->TakeErrors(), ElementsAre(HasSubstr("is set aside")));
}

/// A file of the play data that the finishing step reads, damaged as a device damages files.
enum class PlayDataDamage { Truncated, RandomBytes, Empty, FolderInItsPlace };

/// The finishing step with Amaya's record for the sibling apps and Lila's play log damaged.
class DamagedPlayData : public FinishingSync, public testing::WithParamInterface<PlayDataDamage> {
 protected:
  static std::string LogFolder(const std::string& id) {
    return Storage::PersistentFolder() + "/Vesk/Log/" + id;
  }
  static std::string Record() { return LogFolder("sample-amaya") + "/AppData.mergedata"; }
  static std::string PlayLog(const std::string& id) {
    return LogFolder(id) + "/2026_01_05T09_30_00_Tesslo.log";
  }

  void BeforeStart() override {
    FinishingSync::BeforeStart();
    Files::Replace(Record(), R"({"logAccId":"sample-durnwick","profId":"sample-amaya",)"
                             R"("blinkets":[21,22],"iBlinketStar":2})");
    for (const std::string& path : {Record(), PlayLog("device-lila")}) Spoil(path);
  }

  void Spoil(const std::string& path) {
    const std::string bytes = Files::Read(path).value_or("");
    switch (GetParam()) {
      case PlayDataDamage::Truncated:
        return Files::Replace(path, bytes.substr(0, bytes.size() / 2));
      case PlayDataDamage::RandomBytes:
        return Files::Replace(path, std::string("\x9c\xff{\x01\n\xfe", 6));
      case PlayDataDamage::Empty: return Files::Replace(path, "");
      case PlayDataDamage::FolderInItsPlace: Files::Remove(path); return Files::MakeFolder(path);
    }
  }
};

TEST_P(DamagedPlayData, TheSyncFinishesSetsTheBadRecordAsideAndSendsTheRest) {
  OpenTheFinishingStep();
  app->WaitText("Your profiles are now the same on this tablet and in the launcher.");
  // What could be read went up, and then left the tablet.
  EXPECT_THAT(Sent(MsgType::DATACOLLECTION_ALL_TOGETHER_V2_REQ),
              Contains(HasSubstr(R"(\"profId\":\"device-ana\")")));
  EXPECT_FALSE(std::filesystem::exists(PlayLog("device-ana")));
  // A record that cannot be read is kept for support, out of the way of the next sync. An empty
  // one is no record, and the next save writes it whole.
  if (GetParam() != PlayDataDamage::Empty) {
    EXPECT_FALSE(std::filesystem::exists(Record())) << "set aside";
    EXPECT_TRUE(std::filesystem::exists(Record() + ".damaged"));
  }
  EXPECT_LE(app->TakeErrors().size(), 2u) << "told in a line or two";
  EXPECT_FALSE(MessageBoxPopup::IsShowing());
}

std::string DamageName(const testing::TestParamInfo<PlayDataDamage>& info) {
  constexpr const char* kNames[] = {"Truncated", "RandomBytes", "Empty", "Folder"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EachDamage, DamagedPlayData,
                         testing::Values(PlayDataDamage::Truncated, PlayDataDamage::RandomBytes,
                                         PlayDataDamage::Empty, PlayDataDamage::FolderInItsPlace),
                         DamageName);

TEST_F(FinishingSync, OneThatIsCancelledIsNotSentAgain) {
  Service().AddFault({.msgType = MsgType::WUZZ_CHIMSY_LIST_EX_REQ, .hang = true});
  OpenTheFinishingStep();
  app->WaitAndTap("LoadingPopup/Dialog/Panel/Cancel", 10);
  app->Step(10);
  EXPECT_EQ(ListsAsked(), 1u);
  LeaveTheUnfinishedResults();
  EXPECT_EQ(ListsAsked(), 1u);
}

TEST_F(FinishingSync, ARestartFromItsBoxStopsItBeforeTheNextBootAndNothingFollows) {
  Service().AddFault({.msgType = MsgType::BLINKETS_LIST_UNLOCKED_EX_REQ, .status = 500});
  OpenTheFinishingStep();
  ASSERT_TRUE(app->StepUntil(MessageBoxPopup::IsShowing));
  app->Tap("Single/Ok");
  ASSERT_TRUE(app->StepUntil([] { return !Scenes::IsLoaded("ProfileSync"); }));
  // After a restart the intro goes on by itself.
  app->WaitScene("MainScene", 60);
  app->Step(5);
  Shot("after-restart");
  EXPECT_FALSE(DataSync::IsRunning());
  EXPECT_FALSE(MessageBoxPopup::IsShowing());
  EXPECT_FALSE(Scenes::IsLoaded("LoadingPopupScene"));
  EXPECT_EQ(ListsAsked(), 1u);
  EXPECT_EQ(Sent(MsgType::BLINKETS_LIST_UNLOCKED_EX_REQ).size(), 1u);
}

}  // namespace
}  // namespace tesslo
