#include <filesystem>

#include "engine/core/json.h"
#include "engine/scene/scenes.h"
#include "engine/store/database.h"
#include "engine/store/files.h"
#include "engine/ui/text.h"
#include "learning/datacollection/log_manager.h"
#include "profiles/profile_manager.h"
#include "profiles/sync/data_sync.h"
#include "profiles/sync/sync_choices.h"
#include "service/messages/sync_messages.h"
#include "shell/global_state_data.h"
#include "shell/message_box_popup.h"
#include "tests/support/managers_test.h"

namespace tesslo {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::Not;
using testing::Optional;
using testing::UnorderedElementsAreArray;
using MergeRecord = embed_ProfileDataMergeLocalReq;

constexpr char kDurnwick[] = R"({"edition": "Durnwick", "embedded": true})";
constexpr char kSession[] = "sample-durnwick-session";
constexpr char kAccount[] = "sample-durnwick";

/// One play-log line per kid, each told apart by its mark.
std::string LogLine(const std::string& profileId) {
  return R"({"msgType":5501,"profId":")" + profileId + R"(","mark":")" + profileId + R"("})";
}

/// A sync of the sample launcher account against a device that holds one kid as the server does
/// (Amaya), one changed on the device (Ravi), one only on the device (Lila) and one whose name is
/// one edit from a server kid's (Ana and Anna). The parent keeps Lila and the device's Ravi, drops
/// the server's Ravi and Kasun, and merges the server's Anna into Ana.
class ProfileSync : public ManagersTest {
 protected:
  void SetUp() override {
    Open(kDurnwick);
    UseService();
    SignInLauncher(kSession, kAccount);
    const std::string folder = Launcher("Vesk/Profile/Account/sample-durnwick/");
    for (const std::string line :
         {"sample-amaya;g_ic_pa_chimg_0;GIRL;Amaya;2020;1600000001000;1600000001000",
          "sample-ravi;g_ic_pa_chimg_3;BOY;Ravi;2018;1600000002000;1600000009000",
          "dev-lila;g_ic_pa_chimg_2;GIRL;Lila;2022;1600000005000;0",
          "dev-ana;g_ic_pa_chimg_4;GIRL;Ana;2021;1600000006000;0"}) {
      Files::Replace(folder + line.substr(0, line.find(';')) + ".profile", line + "\n");
    }
    Object::Create("ProfileManager").Add<ProfileManager>();
    const Completion<> started;
    Profiles().OnInitialize(started, {});
    ASSERT_TRUE(Await(started));

    for (const std::string id : {"dev-ana", "sample-anna", "dev-lila", "sample-kasun"}) {
      Files::Replace(LogFolder(id) + "/2026_01_01T00_00_00_Tesslo.log", LogLine(id) + "\n");
    }
    SaveRecord("dev-ana", 11);
    SaveRecord("sample-anna", 21);
    SaveRecord("sample-kasun", 41);
    // Progress that only the server holds, of a kid that the device has changed.
    Service().Post(ToJson(embed_ProfileDataMergeLocalReq{
        .session = kSession, .logAccId = kAccount, .profId = "sample-ravi", .blinkets = {51}}));
    DataSync::ResetLists();
  }

  static std::string Launcher(const std::string& below) {
    return std::filesystem::weakly_canonical(Persistent() + "/../../../").string() + "/" + below;
  }
  static std::string LogFolder(const std::string& id) { return Persistent() + "/Vesk/Log/" + id; }

  static void SaveRecord(const std::string& id, int blinket) {
    ASSERT_TRUE(LogManager::instance->SaveAppData(
        id, {.logAccId = kAccount, .profId = id, .blinkets = {blinket}}));
  }

  /// Runs a step to its end, saying yes to every question and OK to every box, and notes what
  /// each box said.
  void RunStep(const std::function<void(OnTaskEnd)>& step) {
    const Completion<TaskEnd> done;
    step(done);
    ASSERT_TRUE(app->StepUntil([&] {
      if (MessageBoxPopup::IsShowing()) {
        if (auto* box = Scenes::Find<MessageBoxPopup>()) boxes.push_back(box->messageText->text);
        MessageBoxPopup::ClickYesButton();
      }
      return done.IsDone() && !DataSync::IsRunning();
    }));
  }

  static std::optional<DataSync::SyncProfile> Undecided(const std::string& name, bool isLocal) {
    for (const DataSync::SyncProfile& profile : DataSync::ProfilesToSync()) {
      if (profile.name == name && profile.isLocal == isLocal) return profile;
    }
    return std::nullopt;
  }

  /// The parent's choices, for whatever the sync still offers. Once a failure has ended a step,
  /// the parent leaves; on the last try what no choice can settle any more is kept.
  void Sync(bool lastTry) {
    RunStep(DataSync::PreProcess);
    RunStep(DataSync::Init);
    DataSync::SortProfilesByDistance(DataSync::kScreenSimilarityDistance);
    const auto keep = [&](const std::string& name, bool isLocal) {
      if (auto profile = Undecided(name, isLocal)) {
        RunStep([&](OnTaskEnd done) { DataSync::Keep({*profile}, std::move(done)); });
      }
    };
    const auto remove = [&](const std::string& name, bool isLocal) {
      if (auto profile = Undecided(name, isLocal)) {
        RunStep([&](OnTaskEnd done) { DataSync::Delete({*profile}, std::move(done)); });
      }
    };
    keep("Lila", true);
    keep("Ravi", true);
    remove("Ravi", false);
    if (const auto target = Undecided("Ana", true)) {
      if (const auto source = Undecided("Anna", false)) {
        const DataSync::SyncProfile marked(*target, DataSync::eSyncedType::MERGED);
        const DataSync::SyncProfile from(*source, DataSync::eSyncedType::MERGE_DELETED);
        RunStep([&](OnTaskEnd done) { DataSync::Merge(marked, {from}, std::move(done)); });
      }
    }
    remove("Kasun", false);
    while (lastTry && !DataSync::ProfilesToSync().empty()) {
      const DataSync::SyncProfile left = DataSync::ProfilesToSync().front();
      RunStep([&](OnTaskEnd done) { DataSync::Keep({left}, std::move(done)); });
      if (!DataSync::ProfilesToSync().empty() && DataSync::ProfilesToSync().front() == left) break;
    }
    if (!DataSync::ProfilesToSync().empty()) return;
    RunStep([](OnTaskEnd done) { DataSync::PostProcess(true, std::move(done)); });
  }

  std::vector<std::string> ServerIds() {
    const auto reply = FromJson<embed_ProfileListAck>(
        Service().Post(ToJson(embed_ProfileListReq{.session = kSession, .logAccId = kAccount})));
    std::vector<std::string> ids;
    ids.reserve(reply.profiles.size());
    for (const Profile& profile : reply.profiles) ids.push_back(profile.profId);
    return ids;
  }

  std::vector<int> ServerBlinkets(const std::string& id) {
    const auto reply = FromJson<embed_BlinketsListUnlockedExAck>(
        Service().Post(ToJson(embed_BlinketsListUnlockedExReq{
            .session = kSession, .logAccId = kAccount, .profIds = {id}})));
    return reply.list.empty() ? std::vector<int>{} : reply.list.front().unlocked;
  }

  static std::optional<MergeRecord> RecordOf(const std::string& id) {
    return LogManager::instance->GetProfileAppDataLoad(id);
  }

  std::vector<std::string> boxes;

  std::vector<std::string> UploadedMarks() {
    Database database(Service().DataDir() + "/service.db", Database::Access::ReadOnly);
    Statement rows = database.Query("SELECT body FROM event");
    std::vector<std::string> marks;
    while (rows.Next()) marks.push_back(rows.Text(0));
    return marks;
  }
};

/// A request that fails, by its type and the number of its kind that pass first.
struct Failure {
  std::optional<MsgType> type;
  int skip = 0;
  const char* what = "";
};

class ProfileSyncFailure : public ProfileSync, public testing::WithParamInterface<Failure> {};

TEST_P(ProfileSyncFailure, LosesNoKidLogOrMergeRecordOnceTheSyncRunsAgain) {
  if (GetParam().type) {
    Service().AddFault(
        {.msgType = GetParam().type, .skip = GetParam().skip, .errCode = ErrCode::UNKNOWN});
  }
  Sync(false);
  // The failure's own log line.
  app->TakeErrors();
  // A deletion that the server refused leaves the kid with its data.
  if (Undecided("Kasun", false)) {
    EXPECT_TRUE(LogManager::instance->GetProfileAppDataLoad("sample-kasun"));
  }
  // So does a merge that it refused: the source's record stays its own, and the target, which took
  // nothing in, is still to decide.
  if (GetParam().type == MsgType::PROFILE_DATA_MERGE_REQ) {
    ASSERT_TRUE(Undecided("Anna", false));
    EXPECT_TRUE(Undecided("Ana", true));
    EXPECT_THAT(RecordOf("sample-anna"), Optional(Field(&MergeRecord::blinkets, ElementsAre(21))));
    EXPECT_THAT(RecordOf("dev-ana"), Optional(Field(&MergeRecord::blinkets, ElementsAre(11))));
  }
  Service().ClearFaults();
  Sync(true);

  const std::vector<std::string> server = ServerIds();
  for (const char* kept : {"sample-amaya", "sample-ravi", "dev-lila", "dev-ana"}) {
    EXPECT_THAT(server, Contains(kept));
  }
  EXPECT_THAT(server, Not(Contains("sample-kasun")));
  std::vector<std::string> device;
  for (const ProfilePtr& profile : Profiles().GetList()) device.push_back(profile->profile_ID());
  EXPECT_THAT(device, UnorderedElementsAreArray(server));

  // The server's Ravi is deleted before the device's is kept: the keep goes over it.
  EXPECT_THAT(ServerBlinkets("sample-ravi"), Contains(51));
  const std::vector<int> merged = ServerBlinkets("dev-ana");
  EXPECT_THAT(merged, Contains(11));
  // Once a merge was refused, Ana is the same on both sides at the next sync, and the last try
  // keeps Anna with her own data.
  const bool mergeRefused = GetParam().type == MsgType::PROFILE_DATA_MERGE_REQ;
  EXPECT_THAT(mergeRefused ? ServerBlinkets("sample-anna") : merged, Contains(21));
  const std::vector<std::string> uploaded = UploadedMarks();
  for (const std::string id : {"dev-ana", "sample-anna", "dev-lila", "sample-kasun"}) {
    EXPECT_THAT(uploaded, Contains(LogLine(id)));
  }
  EXPECT_THAT(Files::ListFolders(Persistent() + "/Vesk/Log"), IsEmpty());
}

TEST_F(ProfileSync, AMergeIntoAnIdThatCannotNameAFolderSaysSoAndChangesNothing) {
  // The server's Anna under an id that no folder of this tablet can have.
  const std::string unusable = "sample/anna";
  Database(Service().DataDir() + "/service.db", Database::Access::ReadWrite)
      .Execute("UPDATE profile SET id = ? WHERE id = 'sample-anna'", unusable);
  RunStep(DataSync::PreProcess);
  RunStep(DataSync::Init);
  const auto target = Undecided("Anna", false);
  const auto source = Undecided("Ana", true);
  ASSERT_TRUE(target && source);
  ASSERT_EQ(target->id, unusable);
  const size_t sent = Service().Journal().size();
  RunStep([&](OnTaskEnd done) {
    DataSync::Merge(DataSync::SyncProfile(*target, DataSync::eSyncedType::MERGED),
                    {DataSync::SyncProfile(*source, DataSync::eSyncedType::MERGE_DELETED)},
                    std::move(done));
  });
  EXPECT_THAT(boxes, ElementsAre("Profiles cannot be merged into Anna: this tablet cannot store "
                                 "its records. Choose another profile to merge into."));
  EXPECT_THAT(app->TakeErrors(), Contains(testing::HasSubstr("cannot name a folder")));
  EXPECT_TRUE(Undecided("Anna", false));
  EXPECT_TRUE(Undecided("Ana", true));
  EXPECT_THAT(DataSync::ResultProfiles(DataSync::SyncedProfiles()),
              Not(Contains(Field(&DataSync::SyncProfile::name, "Anna"))));
  EXPECT_THAT(RecordOf("dev-ana"), Optional(Field(&MergeRecord::blinkets, ElementsAre(11))));
  EXPECT_TRUE(Files::IsFile(LogFolder("dev-ana") + "/2026_01_01T00_00_00_Tesslo.log"));
  EXPECT_EQ(Service().Journal().size(), sent + 1) << "only the server's list was asked for";
}

using enum MsgType;
INSTANTIATE_TEST_SUITE_P(
    EachRequest, ProfileSyncFailure,
    testing::Values(Failure{{}, 0, "Nothing"}, Failure{PROFILE_CREATE_REQ, 0, "KeepingLila"},
                    Failure{PROFILE_EDIT_REQ, 0, "KeepingTheDevicesRavi"},
                    Failure{PROFILE_CREATE_REQ, 1, "KeepingTheMergeTarget"},
                    Failure{DATACOLLECTION_ALL_TOGETHER_V2_REQ, 0, "TheMergedSourcesLogs"},
                    Failure{PROFILE_DATA_MERGE_REQ, 0, "TheMerge"},
                    Failure{PROFILE_DELETE_REQ, 0, "DeletingTheMergedSource"},
                    Failure{PROFILE_DELETE_REQ, 1, "DeletingKasun"},
                    Failure{PROFILE_DATA_MERGE_LOCAL_REQ, 0, "UploadingTheMergeRecord"},
                    Failure{DATACOLLECTION_ALL_TOGETHER_V2_REQ, 2, "UploadingTheLastLogs"},
                    Failure{WUZZ_CHIMSY_LIST_EX_REQ, 0, "TheLessonsCache"},
                    Failure{BLINKETS_LIST_UNLOCKED_EX_REQ, 0, "TheClipsCache"},
                    Failure{SONGS_LIST_FAVORITES_EX_REQ, 0, "TheSongsCache"},
                    Failure{BOOKS_LIST_FAVORITES_EX_REQ, 0, "TheBooksCache"}),
    [](const testing::TestParamInfo<Failure>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace tesslo
