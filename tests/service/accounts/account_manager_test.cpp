/*
 * Drives AccountManager through starts, log-ins, log-outs and a sign-up in the running app against
 * the local service, and checks the outcome in the preferences, in CommonGlobalStateData and in
 * the service's journal of requests. The default back end works with a GlobalAccount and its
 * tokens; tests that call SetAccountInfo(AccountInfo()) switch to the legacy one, which works with
 * a session. Where the service refuses and the app goes on, a box comes first and the completion
 * is answered after OK, so those tests read Box(), tap, then read the result.
 */
#include "service/accounts/account_manager.h"
#include "engine/store/files.h"
#include "engine/store/object_format.h"
#include "service/accounts/account_info.h"
#include "service/accounts/global_account_info.h"
#include "service/accounts/session_files.h"
#include "service/messages/profile_messages.h"
#include "service/service_call.h"
#include "shell/config_player_prefs.h"
#include "shell/loading_popup.h"
#include "shell/util/common_extension.h"
#include "tests/service/web_client_test.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::SizeIs;
namespace State = CommonGlobalStateData;

// Lowercase hex in groups of 8, 4, 4, 4 and 12, 36 characters with the hyphens. MatchesRegex
// compares the whole string, so the pattern needs no anchors.
constexpr const char* kGuid = "[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}";

// The change handler is static and captures this fixture, so TearDown has to empty it; otherwise a
// later change would write to a destroyed object. Changes are counted instead of acted on, which
// lets a test tell a finished sign-in from a refused one.
class Accounts : public WebClientTest {
 protected:
  void SetUp() override {
    WebClientTest::SetUp();
    AccountManager::OnAccountChanged = [this](const Action& afterwards) {
      ++changes;
      // Going back would need the boot's scenes, which this page lacks.
      static_cast<void>(afterwards);
    };
  }
  void TearDown() override { AccountManager::OnAccountChanged = {}; }

  static AccountManager& Manager() { return AccountManager::Instance(); }

  /// Stores an account signed in on this device, as the last run left it.
  GlobalAccount StoreSignedIn() {
    // The account goes to the preferences and not to the manager, so a test still has to call
    // Initialize to have it signed in.
    const Json reply = SignInDirectly();
    const GlobalAccount account{.sessionId = reply.at("sessionId"),
                                .accountId = reply.at("accountId"),
                                .email = reply.at("email"),
                                .accessToken = reply.at("accessToken"),
                                .refreshToken = reply.at("refreshToken"),
                                .deviceId = kDeviceId,
                                .accountType = 1};
    GlobalAccount::SaveToPlayerPrefs(account);
    return account;
  }

  std::tuple<bool, SystemLanguage> Initialize() {
    const Completion<bool, SystemLanguage> complete;
    Manager().Initialize(complete);
    return Await(complete);
  }

  /// Logs in and gives the code and the data for the verification pages.
  std::tuple<ErrCode, std::string> LogIn(const std::string& user, const std::string& password,
                                         bool useEmail = true) {
    // Copies of a Completion share one result: the callback holds a copy, and the wait below sees
    // its answer through this one.
    const Completion<ErrCode, std::string> answered;
    Manager().LogIn(user, password, useEmail,
                    [answered](ErrCode code, const std::string& data, const std::any&) {
                      answered(code, data);
                    });
    // A successful token log-in ends in OnAccountChanged and can leave the completion unanswered,
    // so either event ends the wait. Without the second condition the helper would step until its
    // time ran out.
    StepUntil([&] { return answered.IsDone() || changes > changesBefore; });
    // The next call waits for a change beyond this count. After one successful log-in both
    // counters are 1, so a second call needs changes to reach 2.
    changesBefore = changes;
    return answered.IsDone() ? answered.Result() : std::tuple(ErrCode::NONE, std::string());
  }

  bool IsStoredEmpty() { return GlobalAccount::LoadFromPlayerPrefs().IsEmpty(); }

  int changes = 0;
  int changesBefore = 0;
};

// At the first start the stored session id is replaced by a new GUID before the renewal is posted,
// and the new one is saved. At the second, with initial_execution off, the saved id is posted
// again, so both journal lines carry the same NEW-SESSION and the same refresh token.
TEST_F(Accounts, TheStoredAccountSignsInWithANewSessionAtTheFirstStartOnly) {
  const GlobalAccount stored = StoreSignedIn();
  EXPECT_EQ(Initialize(), std::tuple(true, SystemLanguage::English));
  EXPECT_EQ(changes, 1);
  const GlobalAccount renewed = GlobalAccount::LoadFromPlayerPrefs();
  EXPECT_NE(renewed.sessionId, stored.sessionId);
  EXPECT_THAT(renewed.sessionId, MatchesRegex(kGuid));
  EXPECT_EQ(State::accessToken, renewed.accessToken);
  EXPECT_EQ(AccountManager::Email(), "parent@example.com");

  State::initial_execution = false;
  EXPECT_EQ(Initialize(), std::tuple(true, SystemLanguage::English));
  // The session id is made anew in each run, so Posted swaps such values for fixed words before
  // the texts are compared.
  const std::map<std::string, std::string> names = {{stored.refreshToken, "REFRESH"},
                                                    {renewed.sessionId, "NEW-SESSION"}};
  EXPECT_THAT(Posted(MsgType::GLOBAL_AUTH_REFRESH_TOKEN_REQ, names),
              ElementsAre(R"({"msgType":3203,"sessionId":"NEW-SESSION","accountId":)"
                          R"("sample-parent","deviceId":"device-1","refreshToken":"REFRESH",)"
                          R"("appId":"","accountType":1})",
                          R"({"msgType":3203,"sessionId":"NEW-SESSION","accountId":)"
                          R"("sample-parent","deviceId":"device-1","refreshToken":"REFRESH",)"
                          R"("appId":"","accountType":1})"));
  EXPECT_THAT(log.lines, testing::Contains("InitializeSessionID new sessionID"));
  for (const std::string& secret :
       {stored.accessToken, stored.refreshToken, renewed.accessToken, renewed.sessionId}) {
    EXPECT_THAT(log.lines, testing::Each(testing::Not(testing::HasSubstr(secret))));
  }
}

// Just the refresh token is spoiled, so the renewal posted by Initialize is what fails. That
// clears the account and restarts the app instead of answering, which is why complete stays open.
TEST_F(Accounts, ADeadStoredAccountIsClearedSoThatTheNextStartAsksNothing) {
  GlobalAccount dead = StoreSignedIn();
  dead.refreshToken = "long-gone";
  GlobalAccount::SaveToPlayerPrefs(dead);
  const Completion<bool, SystemLanguage> complete;
  Manager().Initialize(complete);
  EXPECT_EQ(Box(), ToLocalizedText("VUMS_EXPIRED_REFRESH_TOKEN"));
  ExpectRestartOnOk();
  EXPECT_FALSE(complete.IsDone());

  // The next boot asks for the version and for no account.
  StepUntil([] { return AppManager::instance->loginFinish; });
  EXPECT_TRUE(State::accessToken.empty());
  // The one renewal is the failed one from before the restart; a count of 2 would mean that the
  // new boot had still found an account.
  EXPECT_THAT(Service().Journal(MsgType::GLOBAL_AUTH_REFRESH_TOKEN_REQ), SizeIs(1));
  EXPECT_THAT(Service().Journal(MsgType::VERSION_CHECK_GET_REGION_URL_REQ), SizeIs(1));
  EXPECT_EQ(changes, 0);
}

// Unlike a dead refresh token, a refusal for too many requests says nothing about the account. It
// stays in the preferences for a later start, while the manager and the access token in memory are
// empty, and the completion is answered with false without a restart.
TEST_F(Accounts, ARefusedRenewalAtStartLeavesTheAccountStoredAndNobodySignedIn) {
  StoreSignedIn();
  Service().AddFault({.msgType = MsgType::GLOBAL_AUTH_REFRESH_TOKEN_REQ,
                      .errCode = ErrCode::VUMS_TOO_MANY_REQUESTS});
  const Completion<bool, SystemLanguage> complete;
  Manager().Initialize(complete);
  EXPECT_EQ(Box(), ToLocalizedText("VUMS_TOO_MANY_REQUESTS"));
  TapOk();
  EXPECT_EQ(complete.Result(), std::tuple(false, SystemLanguage::English));
  EXPECT_TRUE(State::accessToken.empty());
  EXPECT_FALSE(IsStoredEmpty());
  EXPECT_TRUE(AccountManager::IsNullOrEmpty());
  app->TakeErrors();
}

TEST_F(Accounts, ALogInByEmailIsStoredAndALogOutEndsIt) {
  EXPECT_EQ(LogIn("parent@example.com", kPassword), std::tuple(ErrCode::NONE, ""));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(AccountManager::Email(), "parent@example.com");
  // Read before the log-out, which wipes the stored copy; the checks further down still need these
  // tokens.
  const GlobalAccount account = GlobalAccount::LoadFromPlayerPrefs();
  EXPECT_EQ(account.deviceId, kDeviceId);
  EXPECT_EQ(State::accessToken, account.accessToken);
  EXPECT_THAT(Service().Journal(MsgType::GLOBAL_AUTH_LOGIN_REQ),
              ElementsAre(R"({"msgType":3201,"email":"parent@example.com","pw":"***",)"
                          R"("deviceId":"device-1","deviceName":"Tesslo tablet",)"
                          R"("deviceModel":"Desktop","appId":"","accountType":1})"));

  Manager().LogOut();
  EXPECT_EQ(Box(), ToLocalizedText("COMMON_POPUP_SUCCESSED_SIGN_OUT"));
  TapOk();
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(AccountManager::IsNullOrEmpty());
  EXPECT_TRUE(IsStoredEmpty());
  EXPECT_TRUE(State::accessToken.empty());
  EXPECT_THAT(Posted(MsgType::GLOBAL_AUTH_LOGOUT_REQ, {{account.accessToken, "ACCESS"}}),
              ElementsAre(R"({"msgType":3205,"accessToken":"ACCESS","deviceId":"device-1",)"
                          R"("appId":""})"));
  // The tokens of that sign-in are dead on the service too.
  EXPECT_EQ(ParseJson(Service().Post(ToJson(GAProfileListReq{.accessToken = account.accessToken})))
                .at("errCode"),
            static_cast<int>(ErrCode::VUMS_EXPIRED_ACCESS_TOKEN));
  for (const std::string& secret :
       {std::string(kPassword), account.accessToken, account.refreshToken, account.sessionId}) {
    EXPECT_THAT(log.lines, testing::Each(testing::Not(testing::HasSubstr(secret))));
  }
}

TEST_F(Accounts, ARefusedLogOutKeepsTheAccountAndTellsNobody) {
  LogIn("parent@example.com", kPassword);
  const GlobalAccount account = GlobalAccount::LoadFromPlayerPrefs();
  Service().AddFault(
      {.msgType = MsgType::GLOBAL_AUTH_LOGOUT_REQ, .errCode = ErrCode::SYS_DB_ERROR});
  Manager().LogOut();
  EXPECT_EQ(Box(), ToLocalizedText("SYS_DB_ERROR"));
  TapOk();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(AccountManager::Email(), "parent@example.com");
  EXPECT_EQ(GlobalAccount::LoadFromPlayerPrefs().accessToken, account.accessToken);
  EXPECT_EQ(State::accessToken, account.accessToken);
}

TEST_F(Accounts, APhoneLogInShowsTheNumberAndARefusalIsAnsweredAfterItsBox) {
  // Shown beforehand so that the check below proves the refusal took it down.
  LoadingPopup::Show([] {});
  const Completion<ErrCode, std::string> refused;
  Manager().LogIn(
      "+15555550100", "Wrong123", false,
      [refused](ErrCode code, const std::string& data, const std::any&) { refused(code, data); });
  EXPECT_EQ(Box(), ToLocalizedText("VUMS_INVALID_PASSWORD"));
  EXPECT_FALSE(LoadingPopup::IsShowing());
  TapOk();
  // The data is user name, semicolon, account id. A wrong password comes back with no id, so the
  // text ends at the semicolon.
  EXPECT_EQ(refused.Result(), std::tuple(ErrCode::VUMS_INVALID_PASSWORD, "+15555550100;"));

  LogIn("+15555550100", kPassword, false);
  EXPECT_EQ(AccountManager::Email(), "+15555550100");
  // The journal also holds the refused attempt, so the last entry is the one to look at. A log-in
  // by phone sends phoneNr in place of email.
  EXPECT_THAT(Service().Journal(MsgType::GLOBAL_AUTH_LOGIN_REQ).back(),
              testing::StartsWith(R"({"msgType":3201,"phoneNr":"+15555550100","pw":"***",)"));
  app->TakeErrors();
}

TEST_F(Accounts, ANewParentSignsUpVerifiesAndCanThenLogIn) {
  const Completion<ErrCode, std::string> signedUp;
  Manager().SignUp("ada@example.com", "Garden123", true, signedUp);
  const auto [code, passingData] = Await(signedUp);
  ASSERT_EQ(code, ErrCode::NONE);
  const std::string accountId = Split(passingData, ';').at(1);
  EXPECT_EQ(passingData, "ada@example.com;" + accountId);
  EXPECT_THAT(Service().Journal(MsgType::GLOBAL_ACCOUNT_SIGN_UP_REQ),
              ElementsAre(R"({"msgType":3101,"email":"ada@example.com","pw":"***","lang":"en"})"));

  const Completion<ErrCode, std::string> early;
  Manager().LogIn(
      "ada@example.com", "Garden123", true,
      [early](ErrCode code, const std::string& data, const std::any&) { early(code, data); });
  EXPECT_EQ(Box(), ToLocalizedText("VUMS_EMAIL_NOT_VERIFIED"));
  TapOk();
  // The refusal hands back the same address and id as the sign-up did, so the verification can be
  // taken up again from here.
  EXPECT_EQ(early.Result(), std::tuple(ErrCode::VUMS_EMAIL_NOT_VERIFIED, passingData));

  const Completion<bool, ErrCode> notYet;
  Manager().IsVerifiedUser(accountId, true, notYet);
  EXPECT_EQ(Box(), ToLocalizedText("COMMON_POPUP_FAIL_VERIFY_LINK"));
  TapOk();
  // The first value tells that the exchange worked and the second carries the verdict, so true
  // with VUMS_EMAIL_NOT_VERIFIED is an answer and not a failed request.
  EXPECT_EQ(notYet.Result(), std::tuple(true, ErrCode::VUMS_EMAIL_NOT_VERIFIED));

  const Completion<ErrCode> verified;
  Manager().SendVerificationCodeToSignUp(accountId, true, Service().LastCode("ada@example.com"),
                                         verified);
  EXPECT_EQ(Box(), ToLocalizedText("COMMON_POPUP_SIGN_UP_COMPLETE"));
  TapOk();
  EXPECT_EQ(verified.Result(), ErrCode::NONE);
  // The code differs between sign-ups, hence a pattern of six digits. The outer braces are escaped
  // because a regex would otherwise read them as a repeat count.
  EXPECT_THAT(Posted(MsgType::GLOBAL_ACCOUNT_VERIFY_REQ, {{accountId, "ID"}}),
              ElementsAre(MatchesRegex(R"(\{"msgType":3103,"accountId":"ID",)"
                                       R"("verificationCode":"[0-9]{6}"\})")));

  EXPECT_EQ(std::get<0>(LogIn("ada@example.com", "Garden123")), ErrCode::NONE);
  EXPECT_EQ(AccountManager::Email(), "ada@example.com");
  app->TakeErrors();
}

// The result is read right after the call with no frame stepped, so these refusals have to come
// synchronously and without a box. The empty journal at the end proves that nothing was posted.
TEST_F(Accounts, WhatABackEndDoesNotOfferIsRefusedAtOnceWithThePopupGone) {
  const auto refusal = [](auto ask) {
    LoadingPopup::Show([] {});
    const Completion<bool, ErrCode> answered;
    ask(answered);
    EXPECT_FALSE(LoadingPopup::IsShowing());
    return answered.Result();
  };
  const auto notAllowed = std::tuple(false, ErrCode::SYS_NOT_ALLOWED);
  EXPECT_EQ(refusal([](const auto& done) { Manager().ChangeEmail("b@example.com", done); }),
            notAllowed);
  EXPECT_EQ(refusal([](const auto& done) {
              Manager().SendVerificationCodeToChangeEmail("b@example.com", "1", done);
            }),
            notAllowed);

  // From here on the legacy back end answers. It does not offer IsVerifiedUser, but it does offer
  // ChangePassword, which is refused with a different code because no session is signed in.
  Manager().SetAccountInfo(AccountInfo());
  EXPECT_EQ(refusal([](const auto& done) { Manager().IsVerifiedUser("x", true, done); }),
            notAllowed);
  EXPECT_EQ(
      refusal([](const auto& done) { Manager().ChangePassword("Meadow123", "Garden123", done); }),
      std::tuple(false, ErrCode::SYS_SESSION_REQUIRED));
  EXPECT_THAT(Service().Journal(), IsEmpty());
}

// The legacy log-in takes two requests: ACCOUNT_LOGIN_REQ yields a session, then ACCOUNT_INFO_REQ
// is posted with that session to fetch the account. Unlike the token log-in it also answers with
// the address and the id.
TEST_F(Accounts, TheLegacyLogInFetchesTheAccountOfItsNewSession) {
  Manager().SetAccountInfo(AccountInfo());
  EXPECT_EQ(LogIn("durnwick@example.com", kPassword),
            std::tuple(ErrCode::NONE, "durnwick@example.com;sample-durnwick"));
  EXPECT_EQ(changes, 1);
  const auto legacy = std::dynamic_pointer_cast<AccountInfo>(AccountManager::Info());
  ASSERT_TRUE(legacy);
  EXPECT_EQ(legacy->account.email, "durnwick@example.com");
  EXPECT_EQ(legacy->account.profLimit, 25);
  const std::string& session = State::sessionSet.Session();
  EXPECT_EQ(ConfigPlayerPrefs::getString(CONFIGIDX::SESSION), session);
  EXPECT_THAT(Posted(MsgType::ACCOUNT_INFO_REQ, {{session, "SESSION"}}),
              ElementsAre(R"({"msgType":1205,"session":"SESSION","logAccId":"sample-durnwick"})"));
  EXPECT_THAT(Service().Journal(MsgType::ACCOUNT_LOGIN_REQ),
              ElementsAre(R"({"msgType":1213,"email":"durnwick@example.com","pw":"***",)"
                          R"("accountType":1})"));

  // A legacy account cannot renew a token, so an expired one ends the run.
  State::accessToken = "old";
  Service().AddFault(
      {.msgType = MsgType::PROFILE_GA_LIST_REQ, .errCode = ErrCode::VUMS_EXPIRED_ACCESS_TOKEN});
  const auto neverAnswered = WebRequestManager::Send(Signed(GAProfileListReq{}));
  EXPECT_EQ(Box(), ToLocalizedText("SYS_INTERNAL_SERVER_ERROR"));
  ExpectRestartOnOk();
  EXPECT_FALSE(neverAnswered.IsDone());
}

// The session comes from a log-in posted straight to the service, so Initialize meets one that the
// app did not create, as after an earlier run. Made-up session text is then refused with
// SYS_TOKEN_EXPIRED.
TEST_F(Accounts, TheLegacyStartSignsInOnlyWhenTheServiceAccepts) {
  Manager().SetAccountInfo(AccountInfo());
  const Json reply = ParseJson(Service().Post(
      R"({"msgType":1213,"email":"durnwick@example.com","pw":"Meadow123","accountType":2})"));
  State::sessionSet.SetSession(reply.at("session"), "sample-durnwick");
  const Completion<bool, SystemLanguage> complete;
  AccountManager::Info()->Initialize(complete);
  EXPECT_EQ(Await(complete), std::tuple(true, SystemLanguage::English));

  State::sessionSet.SetSession("not-a-session", "sample-durnwick");
  const Completion<bool, SystemLanguage> refused;
  AccountManager::Info()->Initialize(refused);
  EXPECT_EQ(Box(), ToLocalizedText("SYS_TOKEN_EXPIRED"));
  TapOk();
  EXPECT_EQ(refused.Result(), std::tuple(false, SystemLanguage::English));
  EXPECT_EQ(changes, 2);
  app->TakeErrors();
}

class EmbeddedAccounts : public Accounts {
 protected:
  // Configured in the constructor because SetUp starts the app, and the settings have to be in
  // place by then.
  EmbeddedAccounts() { Configure(R"({"embedded":true,"edition":"Durnwick"})"); }

  std::string AccountFolder() { return LauncherAccountFolder(); }
};

// With a token account installed, saving a session still writes a record of the legacy type for
// sharing. Both the file and the preference are searched for the two tokens, since the record is
// kept in both.
TEST_F(EmbeddedAccounts, TheSharedFilesGetTheLegacyRecordAndNeverATokenAccount) {
  const GlobalAccount account = StoreSignedIn();
  AccountManager::Info() = std::make_shared<GlobalAccountInfo>(account);
  State::sessionSet.SaveSession("shared-session", "sample-durnwick");

  const std::string sessionFile = AccountFolder() + "/Session_Serializable.data";
  const std::string recordFile = AccountFolder() + "/AccountInfo_Serializable.data";
  EXPECT_THAT(Files::Read(sessionFile).value_or(""), testing::HasSubstr("shared-session"));
  const std::string record = Files::Read(recordFile).value_or("");
  EXPECT_THAT(record, testing::HasSubstr("AccountInfo"));
  for (const std::string& text : {record, ConfigPlayerPrefs::getString(CONFIGIDX::ACCOUNT_INFO)}) {
    EXPECT_THAT(text, testing::Not(testing::HasSubstr(account.accessToken)));
    EXPECT_THAT(text, testing::Not(testing::HasSubstr(account.refreshToken)));
  }

  // Saving an empty session acts as the sign-out: it deletes both files and blanks the preference.
  State::sessionSet.SaveSession("", "");
  EXPECT_FALSE(Files::IsFile(sessionFile));
  EXPECT_FALSE(Files::IsFile(recordFile));
  EXPECT_EQ(ConfigPlayerPrefs::getString(CONFIGIDX::ACCOUNT_INFO), "");
}

// Three kinds of bad input have to end as signed out: bytes that do not parse, a well-formed
// record of the wrong type, and a session record whose session is shaped like a path.
TEST_F(EmbeddedAccounts, AnUnreadableOrStrangeSharedFileCountsAsSignedOut) {
  Files::Replace(AccountFolder() + "/Session_Serializable.data", "\x01\x02 garbage");
  Files::Replace(AccountFolder() + "/AccountInfo_Serializable.data",
                 SerializeObject(Session_Serializable{"s", "a"}));
  LoadLauncherSessionFiles();
  EXPECT_TRUE(State::sessionSet.IsNullOrEmpty());
  EXPECT_TRUE(AccountInfo::Stored().IsNullOrEmpty());

  Files::Replace(AccountFolder() + "/Session_Serializable.data",
                 SerializeObject(Session_Serializable{"../../elsewhere", "sample-durnwick"}));
  LoadLauncherSessionFiles();
  EXPECT_TRUE(State::sessionSet.IsNullOrEmpty());
  app->TakeErrors();
}

}  // namespace
}  // namespace tesslo
