/*
 * Turns the app's requests to the web service into typed messages and decides what a failure means
 * for each. Most calls are signed with the current credentials and go through CallOrRestart, where
 * a failure's box restarts the app, or CallForChange, where it only closes and the caller hears
 * false. The version check and the launcher login handle their replies themselves, because their
 * outcomes fit neither. Lesson calls are passed on to the lesson structure object. Replies are
 * checked or trimmed here before a caller sees them.
 */
#include "service/web_server_manager.h"

#include <algorithm>

#include "engine/core/strings.h"
#include "engine/device/device.h"
#include "engine/store/files.h"
#include "profiles/profile_manager.h"
#include "service/accounts/account_manager.h"
#include "service/messages/legacy_account_messages.h"
#include "service/messages/sync_messages.h"
#include "shell/app_manager.h"
#include "shell/app_settings.h"
#include "shell/global_state_data.h"
#include "shell/localized_text_manager.h"
#include "shell/message_box_popup.h"

namespace tesslo {
namespace {

namespace State = CommonGlobalStateData;
using enum CallStyle::Popup;

// The level applies to both log lines, of a failed transfer and of a refusal. The refusal text is
// left to the default in CallStyle.
constexpr CallStyle kListCall{WhileWaiting,
                              "WebRequestManager ProfileListReq error message : ", LogLevel::Info};
// Spells out the refusal text because it differs from the default by a space before the colon.
constexpr CallStyle kEmbeddedListCall{
    WhileWaiting, "WebRequestManager embed_ProfileListReq error message : ", LogLevel::Error,
    "############ errCode : "};
constexpr CallStyle kCreateCall{WhileWaiting, "AccountManager ProfileCreateReq error message : "};
// The popup opens only once the reply is in, so there is no wait to cancel and IsCancelled is
// false for this style.
constexpr CallStyle kDeleteCall{AfterReply, "AccountManager ProfileDeleteReq error message : "};
constexpr CallStyle kEditCall{WhileWaiting, "AccountManager ProfileEditReq error message : "};
constexpr CallStyle kSettingCall{None, "AccountManager AccountInfoGetReq error message : "};
constexpr CallStyle kSigningCall{None, "BucketAssetSignedURLReq error message : "};
constexpr CallStyle kDashboardCall{
    WhileWaiting, "WebRequestManager GADashBoardAppprogressReq error message : ", LogLevel::Info};
constexpr CallStyle kLauncherLoginCall{
    None, "WebRequestManager AccountLoginForRefreshTokenReq error message : ", LogLevel::Info};

constexpr std::string_view kDemoProfiles[] = {"DEMO-PROFILE-1", "DEMO-PROFILE-2", "DEMO-PROFILE-3",
                                              "DEMO-PROFILE-4", "DEMO-PROFILE-5"};

/// The service numbers the app stores as it numbers their systems.
OsType DeviceOs() {
  switch (Device::Current().GetPlatform()) {
    case Platform::Android: return OsType::Android;
    case Platform::Ios: return OsType::iOS;
    // Any other platform gets the enum's zero value. BucketAssetSignedURL also sends this result,
    // as its storeType.
    default: return {};
  }
}

std::string DeviceId() { return Device::Current().Identity().id; }

bool IsWebAddress(const std::string& address) {
  // Lowered first, so that a scheme in capitals passes too. An empty address fails.
  const std::string lower = ToLowerAscii(address);
  return lower.starts_with("https://") || lower.starts_with("http://");
}

/// The phase becomes part of a file name, and the addresses receive the parent's password. A
/// refusal need not name a phase, but what it does name is held to the same rule.
bool IsUsable(const VersionCheckGetRegionsAck& reply) {
  // With code NONE an empty phase still has to pass IsSafeSegment; with any other code it is let
  // through. The test of the addresses holds for an empty list, so a reply without regions can be
  // usable.
  const bool mayLackPhase = reply.errCode != ErrCode::NONE && reply.phase.empty();
  return (mayLackPhase || Files::IsSafeSegment(reply.phase)) &&
         std::ranges::all_of(reply.regionURLs, [](const regionURL& region) {
           return IsWebAddress(region.URI) && IsWebAddress(region.DataCollectionURI);
         });
}

std::string AddressList(const std::vector<regionURL>& regions) {
  std::vector<std::string> addresses;
  addresses.reserve(regions.size());
  for (const regionURL& region : regions) addresses.push_back(region.URI);
  return Join(addresses, ", ");
}

}  // namespace

// The error line is about a list that arrived empty. One that holds only DEMO-PROFILE-1 is emptied
// without a line. Ids are compared whole, so DEMO-PROFILE-10 would stay.
void RemoveDemoProfiles(std::vector<Profile>& profiles) {
  if (profiles.empty()) Log::Error("############ ask.account.Count: 0");
  std::erase_if(profiles, [](const Profile& profile) {
    return std::ranges::count(kDemoProfiles, profile.profId) > 0;
  });
}

void CommonWebServerManager::ShowMessageBox(const std::string& message) {
  // The message is shown as it is given, whereas ShowTextBox takes a key and looks up its text.
  MessageBoxPopup::ShowMessageBox(message, AppManager::Restart);
}

void CommonWebServerManager::VersionCheck() {
  Log::Info("############### WebServerManager VersionCheck CommonGlobalStateData.version : {}",
            State::version);
  // Without a transport versionCheckEnd is not raised at all, so a listener must not count on
  // hearing from every check.
  if (!WebRequestManager::instance) return;
  const VersionCheckGetRegionsReq request{.appIdentificationMid = State::appIdentificationMid,
                                          .identification = State::identification,
                                          .version = State::version,
                                          .osType = DeviceOs(),
                                          .deviceId = DeviceId(),
                                          .phase = WebRequestManager::instance->phase};
  // Uses Send and not Call, because a failure goes to versionCheckEnd and not to a box. The lambda
  // holds this, so the manager has to outlive the request.
  WebRequestManager::Send(request, [this](bool success, const auto& reply, const auto& error) {
    if (!success || !IsUsable(reply)) {
      const std::string reason = success ? "Unusable phase or address" : error;
      Log::Info("VersionCheckGetRegionsReq error message : {}", reason);
      // The second argument is the reason here but the phase on the path below, so a listener has
      // to look for kNoReply before it reads a phase. A refusal with a usable reply takes the path
      // below, with the name of its code.
      return versionCheckEnd.Invoke(kNoReply, reason, {});
    }
    Log::Info("VersionCheckGetRegionsReq success : {}, phase : {}, url : {}",
              EnumName(reply.errCode), reply.phase, AddressList(reply.regionURLs));
    versionCheckEnd.Invoke(EnumName(reply.errCode), reply.phase, reply.regionURLs);
  });
}

void CommonWebServerManager::ProfileList(ResponseCallback<ProfileListAck> response) {
  CallOrRestart(Signed(ProfileListReq{}), kListCall,
                [response = std::move(response)](ProfileListAck reply) {
                  // The reply arrives const, so the lambda takes its own copy to remove profiles
                  // from.
                  RemoveDemoProfiles(reply.profiles);
                  CallIfSet(response, reply);
                });
}

void CommonWebServerManager::RequestEmbeddedProfileList(
    ResponseCallback<embed_ProfileListAck> response) {
  // Outside embedded mode no request is sent: the user gets the box of a failed transfer, and the
  // response never runs.
  if (!EmbeddedChecker::IsEmbeded()) {
    Log::Error("Current mode is Not Embedded.");
    return ShowRestartBox(kDnsFailure);
  }
  CallOrRestart(Signed(embed_ProfileListReq{}), kEmbeddedListCall, std::move(response));
}

void CommonWebServerManager::ProfileCreate(const ProfileInfo& info, FinishCallback onFinish) {
  // CallForChange runs the accepted handler before onFinish, so LatestCreateProfileID is already
  // set when onFinish hears true.
  CallForChange(Signed(info.Fill<ProfileCreateReq>()), kCreateCall, std::move(onFinish),
                [](const ProfileCreateAck& reply) {
                  IProfileManager* manager = ProfileManager::Instance();
                  // Without a profile manager the new id is dropped, and onFinish still hears
                  // true.
                  if (manager) manager->LatestCreateProfileID = reply.profile.profId;
                });
}

void CommonWebServerManager::ProfileDelete(const ProfileInfo& info, FinishCallback onFinish) {
  CallForChange(Signed(ProfileDeleteReq{.profId = info.profile_ID()}), kDeleteCall,
                std::move(onFinish));
}

void CommonWebServerManager::ProfileEdit(const ProfileInfo& info, FinishCallback onFinish) {
  CallForChange(Signed(info.Fill<ProfileEditReq>()), kEditCall, std::move(onFinish));
}

void CommonWebServerManager::SaveOptionData(const std::string& option, FinishCallback onFinish) {
  // The language goes out as its enumerator's number, so renumbering that enum would change what
  // the service is told.
  const AccountSaveOptionReq request{
      .sysLang = static_cast<int>(LocalizedTextManager::systemLanguage),
      .useCellular = State::usingCellular ? 1 : 0,
      .option = option};
  CallForChange(Signed(request), kSettingCall, std::move(onFinish),
                [](const auto&) { Log::Error("############ no error ############"); });
}

void CommonWebServerManager::AcceptTermsInfo(ResponseCallback<AcceptTermsInfoAck> onFinish) {
  const AcceptTermsInfoReq request{.uId = DeviceId(),
                                   .appIdentificationMid = State::appIdentificationMid};
  // Goes unsigned: the device id says whose terms are asked for, so no session or token is needed.
  CallOrRestart(request, kSettingCall, std::move(onFinish));
}

void CommonWebServerManager::AcceptTermsSave(bool privacy, bool terms, bool data,
                                             FinishCallback onFinish) {
  const AcceptTermsSaveReq request{.uId = DeviceId(),
                                   .appIdentificationMid = State::appIdentificationMid,
                                   .privacyPolicy = privacy,
                                   .termsOfService = terms,
                                   .dataPrivacy = data};
  // onFinish only ever hears true. A failure ends in the box that restarts the app, so code after
  // the terms can rely on their having been accepted by the service.
  CallOrRestart(request, kSettingCall,
                [onFinish = std::move(onFinish)](const auto&) { CallIfSet(onFinish, true); });
}

void CommonWebServerManager::BucketAssetSignedURL(
    const std::vector<std::string>& paths, ResponseCallback<std::vector<std::string>> response) {
  const GABucketAssetSignedURLReq request{.storeType = static_cast<int>(DeviceOs()),
                                          .paths = paths};
  // The number of paths is captured by value, because the caller's vector may be gone when the
  // reply lands.
  CallOrRestart(Signed(request), kSigningCall,
                [response = std::move(response), count = paths.size()](const auto& reply) {
                  // A good code with too few addresses counts as a failure. For 3 paths, 2
                  // addresses are logged and lead to the restart box, while 3 or more are handed
                  // on as they came.
                  if (reply.signedURLs.size() >= count)
                    return CallIfSet(response, reply.signedURLs);
                  Log::Error("{}{} addresses for {} paths", kSigningCall.transferLog,
                             reply.signedURLs.size(), count);
                  ShowRestartBox(kDnsFailure);
                });
}

void CommonWebServerManager::PindoraDashboardReq(
    const std::string& profileId, const std::string& appId,
    ResponseCallback<GADashBoardAppprogressAck> response) {
  CallOrRestart(Signed(GADashBoardAppprogressReq{.profId = profileId, .appId = appId}),
                kDashboardCall, std::move(response));
}

void CommonWebServerManager::PindoraLoginCheck(const KidsAppsMessage& loginInfo,
                                               FinishCallback login) {
  const auto& launcher = loginInfo.authentication;
  // The device id and the refresh token are the launcher's, not this app's own, and the request is
  // not signed.
  const AccountLoginForRefreshTokenReq request{.accountId = launcher.accountId,
                                               .deviceId = launcher.deviceId,
                                               .refreshToken = launcher.refreshToken,
                                               .accountType = AccountManager::AccType()};
  Call(request, kLauncherLoginCall,
       [login = std::move(login), accountId = request.accountId](CallOutcome outcome,
                                                                 const auto& reply) {
         if (outcome.transferred) {
           Log::Info("WebServerManager AccountLoginForRefreshTokenReq errCode : {}",
                     EnumName(reply.errCode));
         }
         // A reply with code NONE but an unacceptable session is turned into a refusal, so that
         // the test below catches it. This must come before that test. The outcome is a local
         // copy, and EndCall has already done its logging, so the new code shows only in the box.
         if (outcome.Ok() && !SessionSet::IsAcceptable(reply.session, accountId)) {
           outcome.errCode = ErrCode::SYS_SESSION_REQUIRED;
         }
         // Here false is told only when the user closes the box, whereas CallForChange tells it
         // before its box opens. The app does not restart.
         if (!outcome.Ok())
           return ShowTextBox(outcome.TextKey(), [login] { CallIfSet(login, false); });
         // The sign-in holds even when the launcher's folder cannot be written.
         Guarded("saving the session",
                 [&] { CommonGlobalStateData::sessionSet.SaveSession(reply.session, accountId); });
         CallIfSet(login, true);
       });
}

WebServerManager& WebServerManager::Instance() {
  // Built on first use and kept until the process ends.
  static WebServerManager instance;
  return instance;
}

void WebServerManager::LessonList(ResponseCallback<std::optional<StemLessonList>> response,
                                  Action onUnknownKid) {
  tessloStemStructure_->LessonList(
      [response = std::move(response), onUnknownKid = std::move(onUnknownKid)](
          const auto& lessons, const std::string& message, CallOutcome outcome) {
        // The code counts only when the transfer worked, so a lost connection is not taken for a
        // missing profile.
        const bool isUnknownKid =
            outcome.transferred && outcome.errCode == ErrCode::PROFILE_NOT_FOUND;
        // A caller that passes onUnknownKid gets that call alone, with no box and no response.
        // Without it, a missing profile is treated like any other failure below.
        if (isUnknownKid && onUnknownKid) return onUnknownKid();
        // The text, not the outcome, decides whether a box appears. The response runs either way,
        // without waiting for its OK, and has to cope with an empty optional.
        if (!message.empty()) ShowMessageBox(message);
        CallIfSet(response, lessons);
      });
}

void WebServerManager::CompleteExercise(int64_t exerciseId, FinishCallback response) {
  tessloStemStructure_->CompleteExercise(exerciseId, std::move(response));
}

void WebServerManager::CompleteLesson(int lessonId, int starCount,
                                      const std::vector<LessonQuizUnit>& answerPaper,
                                      FinishCallback response) {
  tessloStemStructure_->CompleteLesson(lessonId, starCount, answerPaper, std::move(response));
}

void WebServerManager::LessonInit(int lessonId, ResponseCallback<ErrCode> response) {
  // Hands on the code itself, where the two calls above report only true or false.
  tessloStemStructure_->LessonInit(lessonId, std::move(response));
}

}  // namespace tesslo
