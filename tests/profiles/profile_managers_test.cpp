/*
 * Takes the profile manager of each edition through starts, creations, edits and deletions, and
 * checks the listed kids, the files, the remembered ids and the requests. A test opens an edition,
 * signs in where it needs to, and calls Boot; each change then goes through Change, which waits
 * for one of its two actions. Signed out, the kids are files on the device. Signed in, the online
 * and Korea editions ask the service, and the latter also mirrors the answer into files, while the
 * other embedded edition stays with files in a folder for the account. A second Boot in a test
 * stands for the next start.
 */
#include <filesystem>

#include "content/masterdata/master_data.h"
#include "engine/store/files.h"
#include "engine/store/storage.h"
#include "profiles/editions.h"
#include "profiles/profile_manager.h"
#include "shell/app_manager.h"
#include "shell/config_player_prefs.h"
#include "shell/global_state_data.h"
#include "shell/util/common_extension.h"
#include "tests/support/managers_test.h"
#include "tests/support/message_box.h"
#include "tools/pack/tables/master_database.h"

namespace tesslo {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Optional;
using testing::SizeIs;
using testing::UnorderedElementsAre;

using Gender = ProfileInfo::Gender;

// The first edition keeps its profiles inside the app's own folder; the two marked embedded keep
// them in the launcher's tree.
constexpr char kOnline[] = R"({"edition": "Quillmere"})";
constexpr char kKorea[] = R"({"edition": "KoreaEmbed", "embedded": true})";
constexpr char kDurnwick[] = R"({"edition": "Durnwick", "embedded": true})";

/// What the create popup hands over.
ProfilePtr NewKid(const std::string& name, int64_t createTime = 0) {
  // The id is empty because creating the profile supplies it. Avatar 3, GIRL and 2020 appear in
  // the service's requests as avatar 3, gender 1 and birthYear 2020.
  return std::make_shared<ProfileInfo>("", ProfileInfo::AvatarName(3), Gender::GIRL, name, "2020",
                                       createTime, 0);
}

class ProfileManagers : public ManagersTest {
 protected:
  /// Starts the manager of a new boot and waits for it.
  void Boot() {
    Object::Create("ProfileManager").Add<ProfileManager>();
    // Set before the start, so that the choice of the first current profile is counted. A later
    // Boot does not reset the count, so tests compare with the value before a step.
    Profiles().OnCurrentProfileChanged = [this] { ++changes; };
    const Completion<> started;
    Profiles().OnInitialize(started, [] { ADD_FAILURE() << "the start failed"; });
    ASSERT_TRUE(Await(started));
  }

  /// Runs one of the manager's changes and says how it ended.
  bool Change(const std::function<void(Action, Action)>& change) {
    const Completion<bool> ended;
    // Both actions end the same completion, with true or false, so one wait covers either outcome.
    // A change that calls neither fails the test and also returns false.
    change([ended] { ended(true); }, [ended] { ended(false); });
    EXPECT_TRUE(Await(ended));
    return ended.IsDone() && ended.Result();
  }

  void Refresh() {
    EXPECT_TRUE(Change(
        [](const Action& ok, const Action& failed) { Profiles().OnUpdateProfile(ok, failed); }));
  }

  // Gives the names in the manager's own order, so the checks on it test the sorting as well.
  static std::vector<std::string> Listed() {
    std::vector<std::string> names;
    for (const ProfilePtr& profile : Profiles().GetList()) names.push_back(profile->name());
    return names;
  }

  static std::string Current() { return Profiles().CurrentProfile()->name(); }
  static std::string Remembered(CONFIGIDX key) { return ConfigPlayerPrefs::getString(key); }

  ProfilePtr Named(const std::string& name) {
    for (const ProfilePtr& profile : Profiles().GetList()) {
      if (profile->name() == name) return profile;
    }
    ADD_FAILURE() << "no profile is named " << name;
    // The test has already failed here, but the caller goes on with a null pointer.
    return nullptr;
  }

  /// The launcher's tree, three levels above the app's folder.
  static std::string Launcher(const std::string& below) {
    // Resolves the ".." steps, and does so also when the last part of the path does not exist yet.
    return std::filesystem::weakly_canonical(Persistent() + "/../../../" + below);
  }

  std::string Line(const std::string& profileFile) const {
    return ProfileFolder::FirstLineOf(profileFile);
  }

  int changes = 0;
};

TEST_F(ProfileManagers, AFirstStartWithoutKidsMakesItsGuestCurrentOnce) {
  Open(kDurnwick);
  Boot();
  EXPECT_EQ(Current(), "Guest");
  // Making the guest and choosing it must add up to a single notice.
  EXPECT_EQ(changes, 1);
}

TEST_F(ProfileManagers, SignedOutTheOnlineEditionKeepsItsKidsInItsOwnFolder) {
  Open(kOnline);
  Boot();
  const std::string folder = Persistent() + "/Vesk/Profile/";
  const ProfilePtr guest = Profiles().CurrentProfile();
  EXPECT_EQ(guest->name(), "Guest");
  // The guest is a boy of 2019 with avatar 0, and its update time is 0 because it has never been
  // edited.
  EXPECT_EQ(Line(folder + guest->profile_ID() + ".profile"),
            fmt::format("{};g_ic_pa_chimg_0;BOY;Guest;2019;{};0", guest->profile_ID(),
                        guest->CreateTime()));
  EXPECT_EQ(Remembered(CONFIGIDX::CURRENT_PROFILE_ID_LOCAL), guest->profile_ID());

  // The create times are deliberately out of order. After the guest, which is made now, the list
  // runs 300, 200, 100: Cleo, Ada, Ben.
  for (const auto& [name, created] : {std::pair("Ben", 100), {"Cleo", 300}, {"Ada", 200}}) {
    const ProfilePtr kid = NewKid(name, created);
    EXPECT_TRUE(Change([&](const Action& ok, const Action& failed) {
      // Checks the file at the moment the manager reports success, not later. The action ok is
      // copied because it may be called after this lambda has returned; kid and folder outlive the
      // wait in Change, so references do for them.
      const Action written = [&, ok] {
        EXPECT_TRUE(Files::IsFile(folder + kid->profile_ID() + ".profile"));
        ok();
      };
      Profiles().OnCreateProfile(kid, written, failed);
    }));
    // The id is written into the very object that was handed over, and is as long as a UUID in
    // text form.
    EXPECT_THAT(kid->profile_ID(), SizeIs(36));
  }
  EXPECT_THAT(Listed(), ElementsAre("Guest", "Cleo", "Ada", "Ben"));

  // The edit is on disk before anyone is told.
  const ProfilePtr ben = Named("Ben");
  // Named returns the manager's own object, so the list shows the new name at once; only the file
  // tells whether the edit was saved.
  ben->SetProfileName("Benji");
  EXPECT_TRUE(Change([&](const Action& ok, const Action& failed) {
    Profiles().OnEditProfile(
        ben,
        [&, ok] {
          EXPECT_THAT(Line(folder + ben->profile_ID() + ".profile"), HasSubstr(";Benji;"));
          ok();
        },
        failed);
  }));

  const int before = changes;
  // One notice, and the id is remembered right away, without waiting for a save.
  Profiles().SetCurrentProfile(ben);
  EXPECT_EQ(changes, before + 1);
  EXPECT_EQ(Remembered(CONFIGIDX::CURRENT_PROFILE_ID_LOCAL), ben->profile_ID());
  // The guest, made now, is the newest.
  EXPECT_TRUE(Change([&](const Action& ok, const Action& failed) {
    // Ben is the current kid here, so his deletion must also pick another: the newest of those
    // left.
    Profiles().OnDeleteProfile(ben, ok, failed);
  }));
  EXPECT_EQ(Current(), "Guest");
  EXPECT_FALSE(Files::IsFile(folder + ben->profile_ID() + ".profile"));
  EXPECT_EQ(Files::Read(folder + "DeleteProfileInfos.profile"), ben->ToLine() + "\n");

  // A new boot finds the same kids, and the same one current.
  Boot();
  EXPECT_THAT(Listed(), ElementsAre("Guest", "Cleo", "Ada"));
  // Ada is not the newest, so finding her current after the next boot shows that the remembered id
  // is used and not the choice for a missing one.
  Profiles().SetCurrentProfile(Named("Ada"));
  Boot();
  EXPECT_EQ(Current(), "Ada");
  // The journal outlives the boots and still holds the one deletion.
  EXPECT_THAT(Profiles().ReadDeleteProfileFile(), Optional(SizeIs(1)));
}

TEST_F(ProfileManagers, WhatCannotBeWrittenIsKeptToldAndWrittenOnceItCanBe) {
  Open(R"({"edition": "Durnwick", "embedded": true})");
  Boot();
  const ProfilePtr guest = Profiles().CurrentProfile();
  // The folder becomes a file, so that nothing can be written into it.
  const std::string folder = Launcher("Vesk/Profile/NotAccount");
  std::filesystem::remove_all(folder);
  // With a plain file in place of the folder, no file can be made below it, neither for the new
  // kid nor for the edited guest.
  Files::Replace(folder, "in the way\n");

  const ProfilePtr ben = NewKid("Ben");
  // Creation and edit both report success although nothing reached the disk; the change counts as
  // made and waits in memory.
  EXPECT_TRUE(Change([&](const Action& ok, const Action& failed) {
    Profiles().OnCreateProfile(ben, ok, failed);
  }));
  // A copy is renamed, so the listed guest is not touched by the test and the new name can only
  // come in through OnEditProfile.
  const auto renamed = std::make_shared<ProfileInfo>(*guest);
  renamed->SetProfileName("Gus");
  EXPECT_TRUE(Change([&](const Action& ok, const Action& failed) {
    Profiles().OnEditProfile(renamed, ok, failed);
  }));
  EXPECT_EQ(Profiles().ProfileCount(), 2);
  EXPECT_EQ(MessageBoxText(*app), ToLocalizedText("STORAGE_NOT_WRITABLE"));
  EXPECT_THAT(app->TakeErrors(), Contains(HasSubstr("Kept in memory")));
  // A reload, as the refresh of the page does, still finds both.
  Profiles().OnUpdateProfile({}, {});
  // The count is read straight after the call, and both actions are empty, which this call allows.
  // Reading the folder alone would find neither kid.
  EXPECT_EQ(Profiles().ProfileCount(), 2);

  Files::Remove(folder);
  // The obstacle must be gone first. The save then has to make the folder again before it can
  // write the two files.
  Storage::SaveUnsaved();
  EXPECT_TRUE(Files::IsFile(folder + "/" + ben->profile_ID() + ".profile"));
  EXPECT_THAT(ProfileFolder::FirstLineOf(folder + "/" + guest->profile_ID() + ".profile"),
              HasSubstr(";Gus;"));
}

TEST_F(ProfileManagers, ADeletionThatFailsKeepsTheKidAndTellsTheJournalNothing) {
  Open(kDurnwick);
  Boot();
  ASSERT_TRUE(Change([](const Action& ok, const Action& failed) {
    Profiles().OnCreateProfile(NewKid("Ben"), ok, failed);
  }));
  const ProfilePtr ben = Named("Ben");
  const std::string folder = Launcher("Vesk/Profile/NotAccount") + "/";
  const std::string file = folder + ben->profile_ID() + ".profile";
  const std::string line = Line(file);
  const std::string journal = folder + "DeleteProfileInfos.profile";
  // Tried three times on the same kid: with a file that cannot be removed, with a journal that
  // cannot be written, and with nothing in the way.
  const auto deleteBen = [&] {
    return Change([&](const Action& ok, const Action& failed) {
      Profiles().OnDeleteProfile(ben, ok, failed);
    });
  };

  // The file cannot be removed: a folder that holds something stands in its place.
  std::filesystem::remove(file);
  // Removing a file does not remove a folder that has content, so the deletion fails at its first
  // step, and the journal must not exist afterwards.
  Files::Replace(file + "/in-the-way", "\n");
  EXPECT_FALSE(deleteBen());
  EXPECT_EQ(Files::Read(journal), std::nullopt);
  EXPECT_THAT(Listed(), Contains("Ben"));

  // The journal cannot be written: the file comes back, as the kid stands.
  std::filesystem::remove_all(file);
  // Puts the saved line back, so that this attempt gets past the file and fails at the journal.
  Files::Replace(file, line + "\n");
  // The watcher answers with an error number for each path: ENOSPC, a full disk, for the journal,
  // and 0 to let any other write pass.
  Files::Watch([](const std::string& path) {
    return path.ends_with("DeleteProfileInfos.profile") ? ENOSPC : 0;
  });
  EXPECT_FALSE(deleteBen());
  // The watcher has to be taken away again, or the journal would also fail in the last attempt.
  Files::Watch({});
  // The failed write may leave no journal or an empty one; both mean that no deletion is recorded.
  EXPECT_EQ(Files::Read(journal).value_or(""), "");
  EXPECT_EQ(Line(file), ben->ToLine());
  EXPECT_THAT(Listed(), Contains("Ben"));
  EXPECT_THAT(app->TakeErrors(), Contains(HasSubstr("could not be written")));

  EXPECT_TRUE(deleteBen());
  EXPECT_FALSE(Files::IsFile(file));
  EXPECT_THAT(Profiles().ReadDeleteProfileFile(), Optional(SizeIs(1)));
}

TEST_F(ProfileManagers, AKidMadeBeforeAQuitIsCurrentAfterIt) {
  // The body runs as a run of its own that ends before the app is opened again, so only what was
  // stored can carry Ben and the choice of him over.
  InEarlierRun([this] {
    Open(kOnline);
    Boot();
    const ProfilePtr kid = NewKid("Ben");
    EXPECT_TRUE(Change([&](const Action& ok, const Action& failed) {
      Profiles().OnCreateProfile(kid, ok, failed);
    }));
    Profiles().SetCurrentProfile(kid);
  });
  Open(kOnline);
  Boot();
  EXPECT_EQ(Current(), "Ben");
  EXPECT_THAT(Listed(), ElementsAre("Ben", "Guest"));
}

TEST_F(ProfileManagers, TheLimitsComeFromTheMasterDataWhenItHasThem) {
  Open(kOnline);
  Boot();
  // The guest is the only kid. IsDeleted says beforehand that nobody may be deleted, and the call
  // itself refuses as well.
  EXPECT_FALSE(Profiles().IsDeleted());
  EXPECT_FALSE(Change([](const Action& ok, const Action& failed) {
    Profiles().OnDeleteProfile(Profiles().CurrentProfile(), ok, failed);
  }));
  // Nine kids and the guest make ten, the limit without master data. The eleventh is refused and
  // leaves no file behind.
  for (int i = 1; i < 10; ++i) {
    EXPECT_TRUE(Change([&](const Action& ok, const Action& failed) {
      Profiles().OnCreateProfile(NewKid(fmt::format("Kid{}", i)), ok, failed);
    }));
  }
  EXPECT_FALSE(Profiles().IsCreated());
  EXPECT_FALSE(Change([](const Action& ok, const Action& failed) {
    Profiles().OnCreateProfile(NewKid("Eleven"), ok, failed);
  }));
  EXPECT_THAT(Files::ListFiles(Persistent() + "/Vesk/Profile"), SizeIs(10));
  // An index past the end or below zero gives null; with ten kids the last valid one is 9.
  EXPECT_EQ(Profiles().GetProfileIdx(10), nullptr);
  EXPECT_EQ(Profiles().GetProfileIdx(-1), nullptr);
  // True means that the name is taken. Case counts, so "kid1" is still free beside "Kid1".
  EXPECT_FALSE(Profiles().IsNamePreventDuplication("kid1"));
  EXPECT_TRUE(Profiles().IsNamePreventDuplication("Kid1"));

  // The rounds build on one another: "12" sets 12, then "twelve" and "0" are no usable limits and
  // leave 12 standing, and "3" sets 3.
  for (const auto& [text, limit] : {std::pair("12", 12), {"twelve", 12}, {"0", 12}, {"3", 3}}) {
    const TempDir tables;
    Files::Replace(tables / "constant_value.yaml",
                   fmt::format("- {{constant_value_mid: profile_create_limited_online, "
                               "constant_text: \"{}\"}}\n",
                               text));
    const std::string file = tables / "master.bytes";
    Files::Replace(file, BuildMasterDatabase(ReadTableFiles(tables.Path())));
    MasterData::LoadFile(file);
    Profiles().OnUpdateProfileCreateLimit();
    EXPECT_EQ(Profiles().MaxCreateLimit, limit) << text;
  }
  // Ten kids against a limit of 3: a lowered limit blocks new ones, and this check comes after the
  // limit was changed on a running manager.
  EXPECT_FALSE(Profiles().IsCreated());
}

TEST_F(ProfileManagers, AnEditionWithoutAManagerOfItsOwnGetsTheOnlineOne) {
  Open(R"({"edition": "Crateview"})");
  Boot();
  // The cast gives null for a manager of another type, so this checks which manager was really
  // made.
  EXPECT_NE(dynamic_cast<PM_Common_Online*>(&Profiles()), nullptr);
  // Once for each boot.
  EXPECT_THAT(app->TakeErrors(), ElementsAre(HasSubstr("Crateview"), HasSubstr("Crateview")));
}

TEST_F(ProfileManagers, SignedInTheOnlineEditionAsksTheService) {
  Open(kOnline);
  UseService();
  SignIn("parent@example.com");
  Boot();
  // Read after the sign-in, because the requests below have to carry exactly this token.
  const std::string token = CommonGlobalStateData::accessToken;
  const std::string signedBy = fmt::format(R"("accessToken":"{}","accountType":1)", token);
  EXPECT_THAT(Service().Journal(MsgType::PROFILE_GA_LIST_REQ),
              ElementsAre(fmt::format(R"({{"msgType":1321,{}}})", signedBy)));
  EXPECT_THAT(Listed(), ElementsAre("Mia", "Leo"));
  // The choice is remembered under a key of its own for the signed-in state, so it does not
  // disturb the one made signed out, which is still empty.
  EXPECT_EQ(Remembered(CONFIGIDX::CURRENT_PROFILE_ID_ONLINE), "sample-mia");
  EXPECT_EQ(Remembered(CONFIGIDX::CURRENT_PROFILE_ID_LOCAL), "");
  // So the account's lesson progress knows each of them.
  EXPECT_TRUE(Profiles().ListsTheAccountsKids());

  // What the service did shows with the next refresh.
  EXPECT_TRUE(Change([](const Action& ok, const Action& failed) {
    // The creation goes to the service alone. The new kid is listed, and gets an id that the test
    // can use, only after the refresh.
    Profiles().OnCreateProfile(NewKid("Ben"), ok, failed);
  }));
  EXPECT_THAT(
      Service().Journal(MsgType::PROFILE_GA_CREATE_REQ),
      ElementsAre(fmt::format(
          R"({{"msgType":1319,{},"profName":"Ben","birthYear":2020,"gender":1,"avatar":3}})",
          signedBy)));
  Refresh();
  // Mia, the current kid, leads the list, and the new kid comes before Leo.
  EXPECT_THAT(Listed(), ElementsAre("Mia", "Ben", "Leo"));
  const ProfilePtr ben = Named("Ben");
  EXPECT_EQ(Profiles().LatestCreateProfileID, ben->profile_ID());

  ben->SetProfileName("Benji");
  const int before = changes;
  // The change is announced although Mia is current and not Ben, so listeners also hear of edits
  // to other kids.
  EXPECT_TRUE(Change(
      [&](const Action& ok, const Action& failed) { Profiles().OnEditProfile(ben, ok, failed); }));
  EXPECT_EQ(changes, before + 1);
  EXPECT_THAT(Service().Journal(MsgType::PROFILE_GA_EDIT_REQ),
              ElementsAre(fmt::format(R"({{"msgType":1325,{},"profId":"{}","profName":"Benji",)"
                                      R"("avatar":3,"birthYear":2020,"gender":1}})",
                                      signedBy, ben->profile_ID())));

  EXPECT_TRUE(Change([&](const Action& ok, const Action& failed) {
    Profiles().OnDeleteProfile(Named("Leo"), ok, failed);
  }));
  EXPECT_THAT(Service().Journal(MsgType::PROFILE_GA_DELETE_REQ),
              ElementsAre(fmt::format(R"({{"msgType":1323,{},"profId":"sample-leo"}})", signedBy)));
  // The service has dropped Leo, but the list still counts Mia, Ben and Leo until the next
  // refresh.
  EXPECT_EQ(Profiles().ProfileCount(), 3);
  Profiles().SetCurrentProfile(ben);
  Refresh();
  EXPECT_THAT(Listed(), ElementsAre("Benji", "Mia"));
  // Signed in, this edition writes no profile files; even the folder is not made.
  EXPECT_FALSE(Files::IsFolder(Persistent() + "/Vesk/Profile"));

  // A restart while signed in starts the manager twice; both are answered.
  const Completion<> first;
  const Completion<> second;
  Profiles().OnInitialize(first, {});
  // The second start begins before the first is answered. Neither completion may be dropped in
  // favour of the other.
  Profiles().OnInitialize(second, {});
  EXPECT_TRUE(Await(first) && Await(second));

  // A refusal fails the change and shows the service's reason.
  Service().AddFault(
      {.msgType = MsgType::PROFILE_GA_CREATE_REQ, .errCode = ErrCode::PROFILE_MAX_COUNT});
  // The failed action is called as well as the box being shown, so the caller does not wait for
  // ever.
  EXPECT_FALSE(Change([](const Action& ok, const Action& failed) {
    Profiles().OnCreateProfile(NewKid("Cleo"), ok, failed);
  }));
  app->WaitText(ToLocalizedText("PROFILE_MAX_COUNT"));
  app->TakeErrors();
}

TEST_F(ProfileManagers, AnAccountWithoutKidsFailsTheStartWithABox) {
  Open(kOnline);
  UseService();
  SignIn("parent@example.com");
  // The reply does hold one profile, but the demo one does not count as a kid, so the list ends up
  // empty.
  Service().AddFault({.msgType = MsgType::PROFILE_GA_LIST_REQ,
                      .reply = R"({"msgType":1322,"errCode":0,"profiles":[)"
                               R"({"profId":"DEMO-PROFILE-1","profName":"Demo"}]})"});
  const Completion<> started;
  // Goes through the app's own start task; Boot cannot be used, because it expects the start to
  // succeed. The completion stays open while the box is up.
  AppManager::instance->StartTask(AppManager::instance->InitProfileManager(false, started));
  app->WaitText(ToLocalizedText("ACCOUNT_NO_PROFILE"));
  EXPECT_FALSE(started.IsDone());
  EXPECT_EQ(Profiles().ProfileCount(), 0);
  app->TakeErrors();
}

TEST_F(ProfileManagers, TheKoreaEditionMirrorsTheLaunchersServerForStartsWithoutANetwork) {
  Open(kKorea);
  UseService();
  // The requests here are signed with the launcher's session and account id, not with an access
  // token.
  SignInLauncher("sample-korea-session", "sample-korea");
  Boot();
  const std::string signedBy = R"("session":"sample-korea-session","logAccId":"sample-korea")";
  EXPECT_THAT(Service().Journal(MsgType::PROFILE_LIST_REQ),
              ElementsAre(fmt::format(R"({{"msgType":1303,{}}})", signedBy)));
  const std::string folder = Launcher("Vesk_KoreaEmbed/Profile/Account/sample-korea");
  // Each kid of the service's list becomes one file in a folder named after the account.
  EXPECT_THAT(Files::ListFiles(folder),
              ElementsAre("sample-minjun.profile", "sample-seoyeon.profile"));
  EXPECT_EQ(Current(), "서연");
  EXPECT_EQ(Remembered(CONFIGIDX::CURRENT_PROFILE_ID_ONLINE), "sample-seoyeon");
  // The launcher's session lists them, whatever a token account holds.
  EXPECT_FALSE(Profiles().ListsTheAccountsKids());

  EXPECT_TRUE(Change([](const Action& ok, const Action& failed) {
    Profiles().OnCreateProfile(NewKid("Ben"), ok, failed);
  }));
  EXPECT_THAT(
      Service().Journal(MsgType::PROFILE_CREATE_REQ),
      ElementsAre(fmt::format(
          R"({{"msgType":1301,{},"profName":"Ben","birthYear":2020,"gender":1,"avatar":3}})",
          signedBy)));
  // Needed before the edit: the service chooses Ben's id, and the refresh brings it in.
  Refresh();
  const ProfilePtr ben = Named("Ben");
  ben->SetProfileName("Benji");
  EXPECT_TRUE(Change(
      [&](const Action& ok, const Action& failed) { Profiles().OnEditProfile(ben, ok, failed); }));
  EXPECT_TRUE(Change([&](const Action& ok, const Action& failed) {
    Profiles().OnDeleteProfile(Named("민준"), ok, failed);
  }));
  EXPECT_THAT(
      Service().Journal(MsgType::PROFILE_DELETE_REQ),
      ElementsAre(fmt::format(R"({{"msgType":1307,{},"profId":"sample-minjun"}})", signedBy)));
  Profiles().SetCurrentProfile(ben);

  // The next start with a network writes the service's list; without one it reads it back.
  Boot();
  // The file of the deleted kid is gone, so the mirror is brought in line with the service and not
  // merely added to. The order is left open because Ben's id comes from the service.
  EXPECT_THAT(Files::ListFiles(folder),
              UnorderedElementsAre(ben->profile_ID() + ".profile", "sample-seoyeon.profile"));
  SetOnline(false);
  // Counted just before the start, so that a single request made without a network would show.
  const size_t asked = Service().Journal().size();
  Boot();
  EXPECT_EQ(Service().Journal().size(), asked);
  // The edited name comes back from the files, with the current kid first.
  EXPECT_THAT(Listed(), ElementsAre("Benji", "서연"));

  // Signed out, the kids are the device's own.
  SignInLauncher("", "");
  Boot();
  EXPECT_THAT(Listed(), ElementsAre("Guest"));
  // The signed-out guest goes into a folder apart from the account's, so the mirrored kids are not
  // listed here.
  EXPECT_THAT(Files::ListFiles(Launcher("Vesk_KoreaEmbed/Profile/NotAccount")), SizeIs(1));
  EXPECT_EQ(Remembered(CONFIGIDX::CURRENT_PROFILE_ID_LOCAL),
            Profiles().CurrentProfile()->profile_ID());
}

TEST_F(ProfileManagers, AnIdThatIsAPathWritesNothingOutsideItsFolder) {
  Open(kKorea);
  UseService();
  SignInLauncher("sample-korea-session", "sample-korea");
  Service().AddFault({.msgType = MsgType::PROFILE_LIST_REQ,
                      .reply = R"({"msgType":1304,"errCode":0,"profiles":[)"
                               R"({"profId":"../../x","profName":"Eve"},)"
                               R"({"profId":"..","profName":"Dot"},)"
                               R"({"profId":"kid","profName":"Kai","createTm":5}]})"});
  // Two of the three ids could lead out of the folder. Those kids are left out with one error
  // each, and the third is still listed.
  Boot();
  EXPECT_THAT(Listed(), ElementsAre("Kai"));
  EXPECT_THAT(app->TakeErrors(),
              ElementsAre(HasSubstr("cannot name a file"), HasSubstr("cannot name a file")));

  // A launcher account whose id is one counts as none.
  SignInLauncher("sample-korea-session", "../../x");
  SetOnline(false);
  // The account id names a folder, so a path in it is refused too; the start goes on as if signed
  // out and makes a guest.
  Boot();
  EXPECT_THAT(Listed(), ElementsAre("Guest"));
  EXPECT_THAT(app->TakeErrors(), ElementsAre(HasSubstr("cannot name a folder")));
  std::vector<std::string> written;
  // Searches the whole data folder and not just the expected places. Each find is noted as its
  // folder and its name without the ending, such as sample-korea/kid.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(DataDir())) {
    if (entry.path().extension() == ".profile") {
      written.push_back(entry.path().parent_path().filename() / entry.path().stem());
    }
  }
  EXPECT_THAT(written,
              UnorderedElementsAre("sample-korea/kid",
                                   "NotAccount/" + Profiles().CurrentProfile()->profile_ID()));
}

TEST_F(ProfileManagers, TheDurnwickEditionStampsEveryChangeOnTheDevice) {
  Open(kDurnwick);
  Boot();
  const std::string folder = Launcher("Vesk/Profile/NotAccount") + "/";
  const std::string guestId = Profiles().CurrentProfile()->profile_ID();
  EXPECT_EQ(Remembered(CONFIGIDX::CURRENT_PROFILE_ID_EMBEDDED), guestId);
  // The current id is kept twice, in the preferences and in a file that other apps of the family
  // can read.
  EXPECT_EQ(Line(folder + "CurrentProfileLogOut.data"), guestId);

  for (const char* name : {"Ben", "anna"}) {
    // The create time 1 is handed in only to show that it is replaced by the device's own time.
    EXPECT_TRUE(Change([&](const Action& ok, const Action& failed) {
      Profiles().OnCreateProfile(NewKid(name, 1), ok, failed);
    }));
  }
  // The guest leads although it was made first, as it is the current kid.
  EXPECT_THAT(Listed(), ElementsAre("Guest", "anna", "Ben"));
  const ProfilePtr ben = Named("Ben");
  EXPECT_EQ(ben->UpdateTime(), "0");
  EXPECT_NE(ben->CreateTime(), "1");

  // Time has to pass between creation and edit, or the two stamps could be equal and the check for
  // a later update time would fail.
  app->Step(2);
  ben->SetProfileName("Benny");
  EXPECT_TRUE(Change(
      [&](const Action& ok, const Action& failed) { Profiles().OnEditProfile(ben, ok, failed); }));
  EXPECT_GT(ben->UpdateTime_packet(), ben->CreateTime_packet());
  EXPECT_EQ(Line(folder + ben->profile_ID() + ".profile"), ben->ToLine());

  Profiles().SetCurrentProfile(ben);
  // The shared file follows the choice at once, without a save or a restart.
  EXPECT_EQ(Line(folder + "CurrentProfileLogOut.data"), ben->profile_ID());
  app->Step(2);
  EXPECT_TRUE(Change([&](const Action& ok, const Action& failed) {
    Profiles().OnDeleteProfile(ben, ok, failed);
  }));
  const std::string journal = Line(folder + "DeleteProfileInfos.profile");
  // Ben is compared as he stands after the deletion, so a stamp that the deletion sets has to be
  // in the journal line and in the object alike.
  EXPECT_EQ(journal, ben->ToLine());
  EXPECT_EQ(Current(), "anna");
  const std::string anna = Profiles().CurrentProfile()->profile_ID();

  // Another app of the family writes into the shared folder.
  Files::Replace(folder + "zed.profile", "zed;g_ic_pa_chimg_1;BOY;Zed;2018;7;0\n");
  // True before any refresh: the check for a taken name looks at the shared folder and not only at
  // the loaded list.
  EXPECT_TRUE(Profiles().IsNamePreventDuplication("Zed"));
  Refresh();
  // The refresh brings in the foreign kid, who comes last with the create time 7.
  EXPECT_THAT(Listed(), ElementsAre("anna", "Guest", "Zed"));

  // Signed in, the account has its own folder, and the current profile its own file.
  SignInLauncher("sample-durnwick-session", "sample-durnwick");
  Boot();
  const std::string account = Launcher("Vesk/Profile/Account");
  // The account starts with no kids of its own, so a guest is made for it; the signed-out kids are
  // not carried over.
  EXPECT_THAT(Files::ListFiles(account + "/sample-durnwick"), SizeIs(1));
  // This file lies beside the account's folder and not in it, unlike the one for signed-out kids,
  // which lies among their profiles.
  EXPECT_EQ(Line(account + "/CurrentProfileLogin.data"), Profiles().CurrentProfile()->profile_ID());
  EXPECT_EQ(Remembered(CONFIGIDX::CURRENT_PROFILE_ID_EMBEDDED_EMAIL),
            Profiles().CurrentProfile()->profile_ID());
  // Choosing a kid while signed in leaves the signed-out choice alone.
  EXPECT_EQ(Line(folder + "CurrentProfileLogOut.data"), anna);

  // A kid chosen in another app of the family is current here at the next start.
  SignInLauncher("", "");
  Files::Replace(folder + "CurrentProfileLogOut.data", "zed\n");
  // The shared file is taken over before the next manager starts. Zed has the oldest create time,
  // so he would not become current by being the newest; only the file can have chosen him.
  PM_Sriranka_Embed::LoadCurrentProfileFile();
  Boot();
  EXPECT_EQ(Current(), "Zed");
}

}  // namespace
}  // namespace tesslo
