#include "tools/launcher/launcher_files.h"

#include <fmt/format.h>

#include "app/launch.h"
#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "engine/device/desktop_device.h"
#include "engine/store/files.h"
#include "engine/store/object_format.h"
#include "engine/store/storage.h"
#include "service/accounts/account_info.h"
#include "service/accounts/session_files.h"
#include "service/messages/sync_messages.h"
#include "shell/kids_apps_message.h"

namespace tesslo::launcher {
namespace {

/// The sample accounts of the local service that the launcher is signed in with.
struct SampleAccount {
  const char* accountId;
  const char* email;
  const char* session;
  const char* refreshToken;
  /// The family's folder of this edition.
  const char* root;
};

constexpr SampleAccount kDurnwick{"sample-durnwick", "durnwick@example.com",
                                  "sample-durnwick-session", "sample-durnwick-refresh", "Vesk"};
constexpr SampleAccount kKorea{"sample-korea", "korea@example.com", "sample-korea-session",
                               "sample-korea-refresh", "Vesk_KoreaEmbed"};

const SampleAccount& AccountOf(Edition edition) {
  return edition == Edition::Korea ? kKorea : kDurnwick;
}

std::string LauncherRoot(const SampleAccount& account) {
  return fmt::format("{}/../../../{}/Profile", Storage::PersistentFolder(), account.root);
}

/// The Durnwick account's kids on this tablet, against the four on the server (Amaya, Ravi, Anna
/// and Kasun): Amaya alike, Ravi changed here, Ana a name one edit from Anna, a Kasun of its own
/// whose name clashes with the server's, and Lila only here.
constexpr const char* kDeviceKids[] = {
    "sample-amaya;g_ic_pa_chimg_0;GIRL;Amaya;2020;1600000001000;1600000001000",
    "sample-ravi;g_ic_pa_chimg_3;BOY;Ravi;2018;1600000002000;1700000000000",
    "device-ana;g_ic_pa_chimg_4;GIRL;Ana;2021;1700000001000;0",
    "device-kasun;g_ic_pa_chimg_5;BOY;Kasun;2020;1700000002000;0",
    "device-lila;g_ic_pa_chimg_2;GIRL;Lila;2022;1700000003000;0",
};
/// Deleted here after its last play, and never on the server.
constexpr const char* kDeletedKid = "device-theo;g_ic_pa_chimg_1;BOY;Theo;2019;1690000000000;{}";

std::string IdOf(std::string_view line) { return std::string(line.substr(0, line.find(';'))); }

std::string PlayLine(const std::string& profileId, int contentsMid) {
  return fmt::format(
      R"({{"msgType":5501,"accId":"{}","profId":"{}","contentsMid":{},"event":"action_response"}})",
      kDurnwick.accountId, profileId, contentsMid);
}

void WritePlayData(const std::string& profileId, int contentsMid, std::vector<int> clips) {
  const std::string folder = fmt::format("{}/Vesk/Log/{}", Storage::PersistentFolder(), profileId);
  Files::Replace(
      folder + "/2026_01_05T09_30_00_Tesslo.log",
      PlayLine(profileId, contentsMid) + "\n" + PlayLine(profileId, contentsMid + 1) + "\n");
  if (clips.empty()) return;
  // As the app keeps it: the account, never the session.
  SaveObject(folder + "/AppData.mergedata",
             embed_ProfileDataMergeLocalReq{.logAccId = kDurnwick.accountId,
                                            .profId = profileId,
                                            .blinkets = std::move(clips),
                                            .iBlinketStar = 3,
                                            .dateTmBlinketStar = 1700000000000});
}

void WriteDurnwickKids() {
  const std::string folder = LauncherRoot(kDurnwick) + "/Account/" + kDurnwick.accountId + "/";
  for (const char* line : kDeviceKids) {
    Files::Replace(folder + IdOf(line) + ".profile", std::string(line) + "\n");
  }
  Files::Replace(folder + "DeleteProfileInfos.profile",
                 fmt::format(kDeletedKid, Clock::UnixMilliseconds()) + "\n");
  Files::Replace(LauncherRoot(kDurnwick) + "/Account/CurrentProfileLogin.data", "device-lila\n");
  WritePlayData("device-ana", 80101, {11, 12});
  WritePlayData("device-lila", 80201, {31});
  WritePlayData("sample-ravi", 80301, {});
  WritePlayData("device-theo", 80401, {});
}

std::string SessionFile(const SampleAccount& account) {
  return LauncherRoot(account) + "/Account/Session_Serializable.data";
}

void WriteSession(const SampleAccount& account) {
  const std::string folder = LauncherRoot(account) + "/Account";
  SaveObject(SessionFile(account), Session_Serializable{account.session, account.accountId});
  AccountInfo record(Account{.email = account.email});
  record.signInDate = Clock::UnixMilliseconds();
  SaveObject(folder + "/AccountInfo_Serializable.data", record);
}

}  // namespace

void WriteLauncherFiles(const LauncherSetUp& setUp) {
  Storage::Open(setUp.dataDir, kAppPackage);
  const bool signedInBefore = Files::IsFile(SessionFile(AccountOf(setUp.edition)));
  if (!setUp.messageOnly && (setUp.reset || !signedInBefore)) {
    WriteSession(AccountOf(setUp.edition));
    if (setUp.edition == Edition::Durnwick) WriteDurnwickKids();
  }
  HandMessage(setUp);
}

void HandMessage(const LauncherSetUp& setUp) {
  const SampleAccount& account = AccountOf(setUp.edition);
  KidsAppsMessage message;
  message.profile.profileId = setUp.profileId;
  if (setUp.withAccount) {
    // The launcher runs on the same tablet, so it signs in with the tablet's own id.
    message.authentication = {.deviceId = DesktopDevice(setUp.dataDir).Identity().id,
                              .accountId = account.accountId,
                              .accountEmail = account.email,
                              .refreshToken = account.refreshToken};
  }
  if (!message.HasAnyMessage()) return;
  Files::Replace(Files::Child(setUp.dataDir, DesktopDevice::kLauncherMessageFile), ToJson(message));
}

}  // namespace tesslo::launcher
