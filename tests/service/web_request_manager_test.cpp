/*
 * Tests how WebRequestManager handles replies from the local service: renewal of an expired access
 * token, boxes that end in a restart, failed transfers, broken replies, data collection and
 * logging. Tests usually sign in, queue a fault on the service, send a request, and then compare
 * the journal with what the caller was told. When an access token expires, the transport posts a
 * renewal and repeats the request once; a further expiry shows a box and restarts the app, leaving
 * the completion unanswered. Such tests therefore hold the completion and check that it is not
 * done, where others await it.
 */
#include "service/accounts/account_manager.h"
#include "service/accounts/global_account_info.h"
#include "service/messages/profile_messages.h"
#include "service/messages/startup_messages.h"
#include "service/messages/sync_messages.h"
#include "service/messages/token_account_messages.h"
#include "service/service_call.h"
#include "shell/config_player_prefs.h"
#include "shell/global_state_data.h"
#include "shell/util/common_extension.h"
#include "tests/service/web_client_test.h"

namespace tesslo {
namespace {

using server::Fault;
using server::TokenKind;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class WebRequests : public WebClientTest {
 protected:
  /// The sample parent, signed in on this device as a log-in leaves it.
  GlobalAccount SignIn() {
    const Json reply = SignInDirectly();
    GlobalAccount account{.sessionId = reply.at("sessionId"),
                          .accountId = reply.at("accountId"),
                          .email = reply.at("email"),
                          .accessToken = reply.at("accessToken"),
                          .refreshToken = reply.at("refreshToken"),
                          .deviceId = kDeviceId,
                          .accountType = 1};
    // The same account goes to the preferences and to the manager, so signed requests and renewals
    // can run on it without a log-in through the app.
    account.Save();
    AccountManager::Info() = std::make_shared<GlobalAccountInfo>(account);
    return account;
  }

  auto ListProfiles() { return Send(Signed(GAProfileListReq{})); }
  // Signing out overwrites the preference with an empty account and does not remove it, so the
  // stored text is compared with the JSON of a fresh GlobalAccount. The token in memory has to be
  // gone as well.
  bool IsSignedOutForGood() {
    return CommonGlobalStateData::accessToken.empty() &&
           ConfigPlayerPrefs::getString(CONFIGIDX::GLOBAL_ACCOUNT) == ToJson(GlobalAccount());
  }
};

// The journal shows the path: the list request with OLD is refused, one renewal goes out with the
// stored refresh token, and the list request follows with NEW. The caller sees just the final
// success, and the new token is both saved and in memory.
TEST_F(WebRequests, AnExpiredAccessTokenIsRenewedOnceAndTheSameRequestPostedWithTheNewOne) {
  const GlobalAccount before = SignIn();
  Service().ExpireTokens(TokenKind::Access);

  const auto [success, reply, error] = ListProfiles();
  EXPECT_TRUE(success);
  EXPECT_EQ(reply.errCode, ErrCode::NONE);
  EXPECT_THAT(reply.profiles, SizeIs(2));
  const GlobalAccount after = GlobalAccount::LoadFromPlayerPrefs();
  EXPECT_NE(after.accessToken, before.accessToken);
  EXPECT_EQ(CommonGlobalStateData::accessToken, after.accessToken);

  const std::map<std::string, std::string> names = {{before.accessToken, "OLD"},
                                                    {after.accessToken, "NEW"},
                                                    {before.refreshToken, "REFRESH"},
                                                    {before.sessionId, "SESSION"}};
  EXPECT_THAT(Posted(MsgType::PROFILE_GA_LIST_REQ, names),
              ElementsAre(R"({"msgType":1321,"accessToken":"OLD","accountType":1})",
                          R"({"msgType":1321,"accessToken":"NEW","accountType":1})"));
  EXPECT_THAT(Posted(MsgType::GLOBAL_AUTH_REFRESH_TOKEN_REQ, names),
              ElementsAre(R"({"msgType":3203,"sessionId":"SESSION","accountId":"sample-parent",)"
                          R"("deviceId":"device-1","refreshToken":"REFRESH","appId":"",)"
                          R"("accountType":1})"));
}

// This request carries a session and no access token, so there is nothing to replace and both
// posted bodies are identical. The fault applies to one post, which lets the second succeed.
TEST_F(WebRequests, ARequestWithoutATokenIsPostedAgainAsItWasAfterTheRenewal) {
  SignIn();
  CommonGlobalStateData::sessionSet.SetSession("sample-durnwick-session", "sample-durnwick");
  Service().AddFault(
      {.msgType = MsgType::PROFILE_LIST_REQ, .errCode = ErrCode::VUMS_EXPIRED_ACCESS_TOKEN});
  const auto [success, reply, error] = Send(Signed(ProfileListReq{}));
  EXPECT_EQ(reply.errCode, ErrCode::NONE);
  const std::string body =
      R"({"msgType":1303,"session":"sample-durnwick-session","logAccId":"sample-durnwick"})";
  EXPECT_THAT(Service().Journal(MsgType::PROFILE_LIST_REQ), ElementsAre(body, body));
  EXPECT_THAT(Service().Journal(MsgType::GLOBAL_AUTH_REFRESH_TOKEN_REQ), SizeIs(1));
}

// With the fault on each post, the counts show where the transport stops: two list requests with
// one renewal between them, then the box. Without that limit, renewing and reposting would go
// round for ever.
TEST_F(WebRequests, AnExpiryRightAfterTheRenewalEndsInItsBoxAndARestart) {
  SignIn();
  Service().AddFault({.msgType = MsgType::PROFILE_GA_LIST_REQ,
                      .times = Fault::kAlways,
                      .errCode = ErrCode::VUMS_EXPIRED_ACCESS_TOKEN});
  const auto answered = WebRequestManager::Send(Signed(GAProfileListReq{}));

  EXPECT_EQ(Box(), ToLocalizedText("VUMS_EXPIRED_ACCESS_TOKEN"));
  EXPECT_THAT(Service().Journal(MsgType::PROFILE_GA_LIST_REQ), SizeIs(2));
  EXPECT_THAT(Service().Journal(MsgType::GLOBAL_AUTH_REFRESH_TOKEN_REQ), SizeIs(1));
  ExpectRestartOnOk();
  EXPECT_FALSE(answered.IsDone());
}

// Here the renewal is the request that expires. Renewing on that code too would make a renewal
// trigger another, so the journal has to hold just the one.
TEST_F(WebRequests, ARenewalThatIsItselfExpiredIsNotRenewedAgain) {
  SignIn();
  Service().AddFault({.msgType = MsgType::GLOBAL_AUTH_REFRESH_TOKEN_REQ,
                      .errCode = ErrCode::VUMS_EXPIRED_ACCESS_TOKEN});
  const auto answered = WebRequestManager::Send(GlobalAuthRefreshTokenReq{});
  EXPECT_EQ(Box(), ToLocalizedText("VUMS_EXPIRED_ACCESS_TOKEN"));
  EXPECT_THAT(Service().Journal(MsgType::GLOBAL_AUTH_REFRESH_TOKEN_REQ), SizeIs(1));
  ExpectRestartOnOk();
  EXPECT_FALSE(answered.IsDone());
}

// The expired access token leads to a renewal, and the expired refresh token makes that fail. The
// account is still there while the box is up and is cleared once OK is tapped, hence the check on
// both sides of the restart.
TEST_F(WebRequests, ADeadRefreshTokenSignsOutForGoodAndRestartsWithoutAnswer) {
  SignIn();
  Service().ExpireTokens(TokenKind::Access);
  Service().ExpireTokens(TokenKind::Refresh);
  const auto answered = WebRequestManager::Send(Signed(GAProfileListReq{}));

  EXPECT_EQ(Box(), ToLocalizedText("VUMS_EXPIRED_REFRESH_TOKEN"));
  EXPECT_FALSE(IsSignedOutForGood());
  ExpectRestartOnOk();
  EXPECT_TRUE(IsSignedOutForGood());
  EXPECT_FALSE(answered.IsDone());
}

// The two faults are used up in order: the expiry meets the first post and the 502 meets the
// repeated one. The caller gets the second failure and no box, although the renewal in between
// succeeded.
TEST_F(WebRequests, APostAgainThatFailsInTransferIsReportedAsThatFailure) {
  SignIn();
  Service().AddFault(
      {.msgType = MsgType::PROFILE_GA_LIST_REQ, .errCode = ErrCode::VUMS_EXPIRED_ACCESS_TOKEN});
  Service().AddFault({.msgType = MsgType::PROFILE_GA_LIST_REQ, .status = 502});

  const auto [success, reply, error] = ListProfiles();
  EXPECT_FALSE(success);
  EXPECT_EQ(reply.errCode, ErrCode::UNKNOWN);
  EXPECT_THAT(error, testing::HasSubstr("502"));
  EXPECT_THAT(Service().Journal(MsgType::GLOBAL_AUTH_REFRESH_TOKEN_REQ), SizeIs(1));
  EXPECT_FALSE(MessageBoxPopup::IsShowing());
}

// One hanging service is told in three ways: a typed send gives kDnsFailure, SendAsJson gives the
// HTTP client's own kTimedOut, and a data collection post gives status 0 with empty text.
TEST_F(WebRequests, AHangingServiceIsDnsFailureToRecordsAndTheClientsOwnWordToText) {
  Transport().delayTime = 1;
  Service().AddFault({.times = Fault::kAlways, .hang = true});

  const auto [success, reply, error] = Send(PingReq{});
  EXPECT_FALSE(success);
  EXPECT_EQ(error, kDnsFailure);
  EXPECT_EQ(reply.errCode, ErrCode::UNKNOWN);

  const Completion<bool, std::string, std::string> text;
  WebRequestManager::SendAsJson(R"({"msgType":1107})", text);
  EXPECT_EQ(Await(text), std::tuple(false, std::string(), std::string(HttpError::kTimedOut)));

  const Completion<bool, int, std::string> delivered;
  WebRequestManager::SendDataCollection(R"({"msgType":5501})", delivered);
  EXPECT_EQ(Await(delivered), std::tuple(false, 0, ""));
  Service().ClearFaults();
  app->TakeErrors();
}

// A reply that arrives but cannot be read counts as transferred, with UNKNOWN and no error text.
// One that is cut off or has status 500 counts as failed and does carry an error text. In both
// cases the profile list stays empty, so no half-read data reaches the caller.
TEST_F(WebRequests, ABrokenReplyIsAnUnknownFailureOrAFailedTransfer) {
  struct Case {
    Fault fault;
    bool isTransferred;
  };
  const Case cases[] = {
      {{.reply = "not JSON"}, true}, {{.reply = ""}, true},
      {{.reply = "[1,2]"}, true},    {{.reply = R"({"errCode":"zero","profiles":7})"}, true},
      {{.corrupt = true}, true},     {{.cut = true}, false},
      {{.status = 500}, false},
  };
  SignIn();
  for (const Case& broken : cases) {
    Service().AddFault(broken.fault);
    const auto [success, reply, error] = ListProfiles();
    // Names the fault in each failure message, since the loop runs the same checks for all rows.
    const std::string what = ToJson(broken.fault);
    EXPECT_EQ(success, broken.isTransferred) << what;
    EXPECT_EQ(reply.errCode, ErrCode::UNKNOWN) << what;
    EXPECT_THAT(reply.profiles, IsEmpty()) << what;
    EXPECT_EQ(error.empty(), broken.isTransferred) << what;
  }
  EXPECT_FALSE(MessageBoxPopup::IsShowing());
}

TEST_F(WebRequests, ALearningEventIsPostedAsItsTextAndAlwaysAnswered) {
  const std::string event = R"({"msgType":5501,"accId":"a","profId":"p","eventName":"unit_open"})";
  Service().AddFault({.path = "datacollection", .errCode = ErrCode::SYS_DB_ERROR});
  const Completion<bool, int, std::string> refused;
  WebRequestManager::SendDataCollection(event, refused);
  // The raw overload does not look into the reply: error 1016 still comes back as a success with
  // status 200 and the text as received, and no box is shown.
  EXPECT_EQ(Await(refused), std::tuple(true, 200, R"({"msgType":5502,"errCode":1016})"));
  EXPECT_THAT(Service().Journal(), ElementsAre(event));

  // The transport's end, as at a restart, leaves the post to land.
  Service().AddFault({.path = "datacollection", .delayMs = 200});
  const Completion<bool, int, std::string> outlived;
  WebRequestManager::SendDataCollection(event, outlived);
  // One frame lets the post get under way before its transport is destroyed; the delay of 200 ms
  // keeps the reply from arriving first.
  app->StepFrame();
  Transport().Owner().Destroy();
  EXPECT_EQ(Await(outlived), std::tuple(true, 200, R"({"msgType":5502,"errCode":0})"));
  EXPECT_THAT(app->TakeErrors(), IsEmpty());

  const Completion<bool, int, std::string> nowhere;
  WebRequestManager::SendDataCollection(event, nowhere);
  // With no transport left the answer is given at once, so it is read without stepping a frame.
  EXPECT_EQ(nowhere.Result(), std::tuple(false, 0, ""));
  Service().ClearFaults();
}

// The typed overload does check the reply, unlike the raw one: a dead refresh token reported by
// the data collection address leads to the same box and restart as for other requests.
TEST_F(WebRequests, APlayLogGoesToTheDataCollectionAddressAndIsChecked) {
  const Json reply = ParseJson(Service().Post(
      R"({"msgType":1213,"email":"durnwick@example.com","pw":"Meadow123","accountType":2})"));
  CommonGlobalStateData::sessionSet.SetSession(reply.at("session"), reply.at("accId"));
  const DataCollectionAllTogetherV2Req upload{.dataCollectionPackets = {R"({"msgType":5501})"}};

  const Completion<bool, DataCollectionAllTogetherV2Ack, std::string> uploaded;
  WebRequestManager::SendDataCollection(Signed(upload), uploaded);
  EXPECT_EQ(std::get<1>(Await(uploaded)).errCode, ErrCode::NONE);
  EXPECT_THAT(Posted(MsgType::DATACOLLECTION_ALL_TOGETHER_V2_REQ, {{reply.at("session"), "S"}}),
              ElementsAre(R"({"msgType":5003,"session":"S","logAccId":"sample-durnwick",)"
                          R"("dataCollectionPackets":["{\"msgType\":5501}"]})"));

  Service().AddFault({.path = "datacollection", .errCode = ErrCode::VUMS_EXPIRED_REFRESH_TOKEN});
  const Completion<bool, DataCollectionAllTogetherV2Ack, std::string> signedOut;
  WebRequestManager::SendDataCollection(Signed(upload), signedOut);
  EXPECT_EQ(Box(), ToLocalizedText("VUMS_EXPIRED_REFRESH_TOKEN"));
  ExpectRestartOnOk();
  EXPECT_FALSE(signedOut.IsDone());
}

// A ping reply is logged in full, while a reply with signed URLs is cut down to its type and code.
// The search covers tokens from before and after the renewal, and the signature part of a URL.
TEST_F(WebRequests, RepliesWithSecretsAreLoggedByTypeAndCodeOnly) {
  const GlobalAccount account = SignIn();
  const GABucketAssetSignedURLReq signing{.paths = {"Android/manifest"}};
  const auto [success, signedReply, error] = Send(signing);
  ASSERT_THAT(signedReply.signedURLs, SizeIs(1));
  Send(GlobalAuthRefreshTokenReq{.sessionId = account.sessionId,
                                 .accountId = account.accountId,
                                 .deviceId = kDeviceId,
                                 .refreshToken = account.refreshToken});
  Send(PingReq{});

  EXPECT_THAT(log.lines, testing::Contains(R"(responseData : {"msgType":1108,"errCode":0})"));
  EXPECT_THAT(log.lines,
              testing::Contains("responseData : msgType BUCKET_GA_ASSET_GET_SIGNED_URL_ACK, "
                                "errCode NONE"));
  for (const std::string& secret :
       {account.accessToken, account.refreshToken, CommonGlobalStateData::accessToken,
        std::string("signature=")}) {
    EXPECT_THAT(log.lines, testing::Each(testing::Not(testing::HasSubstr(secret))));
  }
}

// Send without a transport neither posts nor answers, in contrast to the raw data collection call.
// Stepping half a second gives a late answer the chance to show itself.
TEST_F(WebRequests, WithoutATransportASendDoesNothing) {
  Transport().Owner().Destroy();
  app->StepFrame();
  const auto answered = WebRequestManager::Send(PingReq{});
  app->Step(0.5);
  EXPECT_FALSE(answered.IsDone());
  EXPECT_THAT(Service().Journal(), IsEmpty());
}

}  // namespace
}  // namespace tesslo
