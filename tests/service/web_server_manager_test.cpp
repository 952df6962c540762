/*
 * Sends calls through the one shared WebServerManager to the fixture's test service and checks
 * them from both ends. A test sets the global state that requests are filled from, may plant a
 * fault for the reply, makes the call and steps the app until its Completion has ended. The
 * service's journal then gives the exact JSON that was posted, while the Completion and the
 * message box show what the caller and the user get. Failures end in different ways: some calls
 * answer with a value at once, some only after the tap on OK, and some never answer and restart
 * the app.
 */
#include "service/web_server_manager.h"
#include "profiles/profile_info.h"
#include "service/embed_web_server.h"
#include "service/messages/dashboard_messages.h"
#include "service/messages/legacy_account_messages.h"
#include "service/messages/sync_messages.h"
#include "shell/config_player_prefs.h"
#include "shell/global_state_data.h"
#include "shell/kids_apps_message.h"
#include "shell/util/common_extension.h"
#include "tests/service/web_client_test.h"

namespace tesslo {
namespace {

using server::Fault;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
namespace State = CommonGlobalStateData;

// State that the calls read, such as the session, the access token and the version, is global, so
// a test has to set it before its first call.
class Facade : public WebClientTest {
 protected:
  static WebServerManager& Server() { return WebServerManager::Instance(); }

  /// The sample family of the partner edition, signed in with a legacy session.
  std::string SignInWithSession() {
    // This is posted straight to the service and not through the manager, so nothing else stores
    // the session; the next step has to do it.
    const Json reply = ParseJson(Service().Post(
        R"({"msgType":1213,"email":"durnwick@example.com","pw":"Meadow123","accountType":2})"));
    // The profile requests carry this session and account id. The session is also returned, so
    // that a test can replace it by a fixed word when it compares the posted JSON.
    State::sessionSet.SetSession(reply.at("session"), reply.at("accId"));
    return reply.at("session");
  }

  /// Asks for the version, and gives the event's three values.
  std::tuple<std::string, std::string, std::vector<regionURL>> CheckVersion() {
    const Completion<std::string, std::string, std::vector<regionURL>> ended;
    // The handler is added before the check starts, so that an end which comes early is not
    // missed.
    Server().versionCheckEnd.Add(&guard, ended);
    Server().VersionCheck();
    return Await(ended);
  }

  // Owner named for the handlers added to versionCheckEnd. As a member it outlives a single
  // CheckVersion call, which some tests make several times.
  Referable guard;
};

TEST_F(Facade, TheVersionCheckNamesTheAppAndHandsOnTheRegions) {
  State::version = "2.4.0";
  State::identification = "com.example.tesslo";
  Service().SetRegions({{"Asia"}, {"Europe"}});

  const auto [code, phase, regions] = CheckVersion();
  EXPECT_EQ(code, "NONE");
  // The phase handed on is not the one sent: the request below says "qa", and the event gives
  // "prod".
  EXPECT_EQ(phase, "prod");
  ASSERT_THAT(regions, SizeIs(2));
  EXPECT_EQ(regions[1].regionName, "Europe");
  // The region was set by name only; its address is the service's base, then "/region/", the name
  // and a closing slash.
  EXPECT_EQ(regions[1].URI, Service().BaseUrl() + "/region/Europe/");
  EXPECT_THAT(Service().Journal(MsgType::VERSION_CHECK_GET_REGION_URL_REQ),
              ElementsAre(R"({"msgType":1105,"appIdentificationMid":"Tesslo2_Stem",)"
                          R"("identification":"com.example.tesslo","version":"2.4.0","osType":2,)"
                          R"("deviceId":"device-1","phase":"qa"})"));
}

TEST_F(Facade, AVersionReplyThatNamesAStrangePlaceCountsAsNoReply) {
  // Each reply is well-formed JSON with one bad part: a phase with path characters, a region
  // address that is not a web address although its neighbour is, and a bad phase beside an error
  // code. The third shows that the phase is checked on a refusal too, since kNoReply comes out
  // instead of the name of the error.
  const std::string ways[] = {
      R"({"msgType":1106,"errCode":0,"phase":"../../evil","regionURLs":[]})",
      R"({"msgType":1106,"errCode":0,"phase":"prod","regionURLs":[{"regionName":"x",)"
      R"("URI":"file:///etc/","DataCollectionURI":"https://ok/"}]})",
      R"({"msgType":1106,"errCode":1002,"phase":"a/b"})",
  };
  for (const std::string& reply : ways) {
    Service().AddFault({.reply = reply});
    const auto [code, phase, regions] = CheckVersion();
    EXPECT_EQ(code, CommonWebServerManager::kNoReply) << reply;
    EXPECT_THAT(regions, IsEmpty());
  }
  // A refusal with nothing strange in it keeps its own name, which sets it apart from the kNoReply
  // of the cases above.
  Service().AddFault({.errCode = ErrCode::SYS_VERSION_UPGRADE_REQUIRED});
  EXPECT_EQ(std::get<0>(CheckVersion()), "SYS_VERSION_UPGRADE_REQUIRED");
  // A service that hangs ends in kNoReply as well, but here the second value, otherwise the phase,
  // carries kDnsFailure. The delay is set before the check that has to run into it.
  Service().AddFault({.hang = true});
  Transport().delayTime = 1;
  EXPECT_EQ(CheckVersion(),
            std::tuple(CommonWebServerManager::kNoReply, kDnsFailure, std::vector<regionURL>()));
  Service().ClearFaults();
}

TEST_F(Facade, TermsAreSavedAndReadBackForThisDevice) {
  const Completion<bool> saved;
  // The third value differs from the first two, so a dataPrivacy mixed up with one of the others
  // would show in the reply and in the journal.
  Server().AcceptTermsSave(true, true, false, saved);
  // Saving has to end before the terms are read, or the two requests could overtake each other.
  EXPECT_TRUE(Await(saved));
  const Completion<AcceptTermsInfoAck> read;
  Server().AcceptTermsInfo(read);
  const AcceptTermsInfoAck terms = Await(read);
  EXPECT_TRUE(terms.IsExistHistory);
  EXPECT_TRUE(terms.termsOfService);
  EXPECT_FALSE(terms.dataPrivacy);
  // Both requests name the device as uId and carry neither session nor access token, so they work
  // with nobody signed in.
  EXPECT_THAT(Service().Journal(),
              ElementsAre(R"({"msgType":2803,"uId":"device-1","appIdentificationMid":)"
                          R"("Tesslo2_Stem","privacyPolicy":true,"termsOfService":true,)"
                          R"("dataPrivacy":false})",
                          R"({"msgType":2801,"uId":"device-1","appIdentificationMid":)"
                          R"("Tesslo2_Stem"})"));
}

TEST_F(Facade, SignedAddressesComeOnePerPathAndAShortListRestarts) {
  State::accessToken = "guest";
  // Addresses are matched to paths by position: urls[1] has to belong to the second path.
  const std::vector<std::string> paths = {"Android/Android", "master/master_data_hash.txt"};
  const Completion<std::vector<std::string>> signedUrls;
  Server().BucketAssetSignedURL(paths, signedUrls);
  const std::vector<std::string> urls = Await(signedUrls);
  ASSERT_THAT(urls, SizeIs(2));
  EXPECT_THAT(urls[1], testing::StartsWith(Service().BaseUrl() +
                                           "/content/master/master_data_hash.txt?expires="));
  EXPECT_EQ(Fetch(urls[1]).status, 200);
  // One digit put in front of the signature turns 200 into 403. This proves that the service does
  // check signatures, so the successful fetch above means something.
  EXPECT_EQ(Fetch(ReplaceAll(urls[1], "signature=", "signature=0")).status, 403);
  EXPECT_THAT(Service().Journal(),
              ElementsAre(R"({"msgType":3003,"accessToken":"guest","accountType":1,)"
                          R"("storeType":2,"receiptId":"","receipt":"",)"
                          R"("paths":["Android/Android","master/master_data_hash.txt"]})"));

  // One address for two paths cannot be matched by position, so the whole reply is treated like a
  // lost connection, even though its errCode is 0.
  Service().AddFault({.reply = R"({"msgType":3004,"errCode":0,"signedURLs":["http://x/a"]})"});
  const Completion<std::vector<std::string>> tooFew;
  Server().BucketAssetSignedURL(paths, tooFew);
  EXPECT_EQ(Box(), ToLocalizedText(kDnsFailure));
  ExpectRestartOnOk();
  // The caller is never given the short list; the restart takes the place of an answer.
  EXPECT_FALSE(tooFew.IsDone());
}

TEST_F(Facade, ProfileChangesAnswerFalseOnARefusalAfterItsBox) {
  const std::string session = SignInWithSession();
  // The request below shows how these texts become numbers: the avatar is the 3 at the end of the
  // picture name, the birth year "2021" goes out as 2021, and GIRL as 1.
  const ProfileInfo kid("", "g_ic_pa_chimg_3", ProfileInfo::Gender::GIRL, "Ida", "2021", 0, 0);
  const Completion<bool> created;
  Server().ProfileCreate(kid, created);
  EXPECT_TRUE(Await(created));
  EXPECT_THAT(Posted(MsgType::PROFILE_CREATE_REQ, {{session, "SESSION"}}),
              ElementsAre(R"({"msgType":1301,"session":"SESSION","logAccId":"sample-durnwick",)"
                          R"("profName":"Ida","birthYear":2021,"gender":1,"avatar":3})"));
  EXPECT_FALSE(MessageBoxPopup::IsShowing());

  const Completion<bool> saved;
  Server().SaveOptionData("", saved);
  EXPECT_TRUE(Await(saved));
  EXPECT_THAT(app->TakeErrors(), ElementsAre("############ no error ############"))
      << "a saved option is told at the error level";

  // Bound to one message type, so that only the creation of a profile is refused.
  Service().AddFault(
      {.msgType = MsgType::PROFILE_CREATE_REQ, .errCode = ErrCode::PROFILE_MAX_COUNT});
  const Completion<bool> refused;
  Server().ProfileCreate(kid, refused);
  // The answer arrives while the box is still open: OK is tapped only afterwards. The launcher
  // log-in further down waits for the tap instead.
  EXPECT_FALSE(Await(refused));
  EXPECT_EQ(Box(), ToLocalizedText("PROFILE_MAX_COUNT"));
  TapOk();

  // The other three changes have to treat a refusal just as creation does, so they run through the
  // same steps. Each box is closed before the next turn, which expects a box of its own.
  for (const auto& change : std::vector<std::function<void(FinishCallback)>>{
           [&](const FinishCallback& done) { Server().ProfileEdit(kid, done); },
           [&](const FinishCallback& done) { Server().ProfileDelete(kid, done); },
           [&](const FinishCallback& done) { Server().SaveOptionData("{}", done); }}) {
    Service().AddFault({.errCode = ErrCode::SYS_DB_ERROR});
    const Completion<bool> finished;
    change(finished);
    EXPECT_FALSE(Await(finished));
    EXPECT_EQ(Box(), ToLocalizedText("SYS_DB_ERROR"));
    TapOk();
  }
  // An HTTP failure carries no error code to name, so the box shows the connection text, and the
  // caller still gets false.
  Service().AddFault({.status = 500});
  const Completion<bool> lost;
  Server().SaveOptionData("{}", lost);
  EXPECT_FALSE(Await(lost));
  EXPECT_EQ(Box(), ToLocalizedText(kDnsFailure));
  app->TakeErrors();
}

TEST_F(Facade, TheProfileListLeavesOutTheDemoProfiles) {
  const std::string session = SignInWithSession();
  const Completion<ProfileListAck> listed;
  Server().ProfileList(listed);
  EXPECT_THAT(Await(listed).profiles, SizeIs(4));
  EXPECT_THAT(Posted(MsgType::PROFILE_LIST_REQ, {{session, "SESSION"}}),
              ElementsAre(R"({"msgType":1303,"session":"SESSION","logAccId":"sample-durnwick"})"));

  // The demo profiles stand first and last around the account's own one, so the filter has to
  // remove entries that are not neighbours: three come in, one is left.
  Service().AddFault({.reply =
                          R"({"msgType":1304,"errCode":0,"profiles":[{"profId":)"
                          R"("DEMO-PROFILE-2"},{"profId":"own"},{"profId":"DEMO-PROFILE-5"}]})"});
  const Completion<ProfileListAck> filtered;
  Server().ProfileList(filtered);
  const std::vector<Profile> left = Await(filtered).profiles;
  ASSERT_THAT(left, SizeIs(1));
  EXPECT_EQ(left[0].profId, "own");
}

TEST_F(Facade, TheLauncherLogInTradesItsRefreshTokenForASession) {
  KidsAppsMessage message;
  // The device id comes from the message too: the request below says "tablet", where the terms
  // requests say "device-1".
  message.authentication = {
      .deviceId = "tablet", .accountId = "sample-korea", .refreshToken = "sample-korea-refresh"};
  const Completion<bool> login;
  Server().PindoraLoginCheck(message, login);
  EXPECT_TRUE(Await(login));
  EXPECT_EQ(State::sessionSet.AccId(), "sample-korea");
  // The account id is kept in two places, the session set and the stored preferences, and both
  // have to agree after a log-in.
  EXPECT_EQ(ConfigPlayerPrefs::getString(CONFIGIDX::LOGIN_ACCID), "sample-korea");
  EXPECT_FALSE(State::sessionSet.Session().empty());
  EXPECT_THAT(Service().Journal(),
              ElementsAre(R"({"msgType":1245,"accountId":"sample-korea","deviceId":"tablet",)"
                          R"("refreshToken":"sample-korea-refresh","accountType":1})"));
  // The refresh token stands for a log-in, so no log line may contain it, not even as part of a
  // longer text.
  EXPECT_THAT(log.lines, testing::Each(testing::Not(testing::HasSubstr("sample-korea-refresh"))));

  message.authentication.refreshToken = "stale";
  const Completion<bool> refused;
  Server().PindoraLoginCheck(message, refused);
  EXPECT_EQ(Box(), ToLocalizedText("SYS_TOKEN_EXPIRED"));
  // Here the caller hears nothing until the box is closed. Only the tap on OK delivers the false.
  EXPECT_FALSE(refused.IsDone());
  TapOk();
  EXPECT_FALSE(refused.Result());
}

TEST_F(Facade, TheDashboardAndTheLessonCallsSpeakForTheCurrentKid) {
  State::accessToken = "t";
  // Stays in force for the three calls below, until ClearFaults takes it away.
  Service().AddFault({.times = Fault::kAlways, .errCode = ErrCode::NONE});
  const Completion<GADashBoardAppprogressAck> figures;
  Server().PindoraDashboardReq("kid-1", "com.example.tesslo", figures);
  EXPECT_EQ(Await(figures).errCode, ErrCode::NONE);
  const Completion<bool> cleared;
  // The id is above 4294967295, the largest 32-bit value, so it reaches the journal whole only if
  // it stays 64 bits wide all the way.
  Server().CompleteExercise(5'000'000'001, cleared);
  EXPECT_TRUE(Await(cleared));
  const Completion<std::optional<StemLessonList>> lessons;
  Server().LessonList(lessons);
  EXPECT_TRUE(Await(lessons).has_value());

  // Each call was awaited before the next, so the journal has a fixed order. The dashboard call
  // sends the kid it is given; the two lesson calls take no kid and send an empty profId here, as
  // this test chooses none.
  const std::vector<std::string> posted = Service().Journal();
  ASSERT_THAT(posted, SizeIs(3));
  EXPECT_EQ(posted[0], R"({"msgType":4023,"accessToken":"t","accountType":1,"profId":"kid-1",)"
                       R"("appId":"com.example.tesslo"})");
  EXPECT_EQ(posted[1], R"({"msgType":2613,"accessToken":"t","accountType":1,"profId":"",)"
                       R"("exerciseId":5000000001,"dateTime":0})");
  EXPECT_EQ(posted[2], R"({"msgType":2611,"accessToken":"t","accountType":1,"profId":""})");
  Service().ClearFaults();
}

TEST_F(Facade, AKidThatTheAccountLacksGoesToItsHandlerWhereOtherRefusalsRestart) {
  State::accessToken = "t";
  bool isUnknown = false;
  const Action onUnknownKid = [&] { isUnknown = true; };
  const Completion<std::optional<StemLessonList>> unanswered;
  Service().AddFault({.msgType = MsgType::WUZZ_TESSLO2_STEM_GA_LIST_ALL_REQ,
                      .errCode = ErrCode::PROFILE_NOT_FOUND});
  Server().LessonList(unanswered, onUnknownKid);
  StepUntil([&] { return isUnknown; });
  // Half a second more gives a late box or a late answer time to appear; without it the two checks
  // below could pass too early.
  app->Step(0.5);
  EXPECT_FALSE(MessageBoxPopup::IsShowing());
  EXPECT_FALSE(unanswered.IsDone());

  // Reset, because the same handler is passed again and this time must not run.
  isUnknown = false;
  Service().AddFault({.msgType = MsgType::WUZZ_TESSLO2_STEM_GA_LIST_ALL_REQ,
                      .errCode = ErrCode::VUMS_UNAUTHORIZED});
  const Completion<std::optional<StemLessonList>> refused;
  Server().LessonList(refused, onUnknownKid);
  EXPECT_EQ(Box(), ToLocalizedText("VUMS_UNAUTHORIZED"));
  EXPECT_FALSE(isUnknown);
  // On other refusals the caller gets an empty optional before OK is tapped, and the restart
  // follows the tap.
  EXPECT_FALSE(Await(refused).has_value());
  ExpectRestartOnOk();
}

TEST_F(Facade, OnlyTheKoreaEditionHasAnEmbeddedServer) {
  EXPECT_EQ(EmbedWebServer::Instance(), nullptr);
}

// The edition is configured in the constructor, so it is in force before the test body first asks
// for the embedded server.
class KoreaFacade : public Facade {
 protected:
  KoreaFacade() { Configure(R"({"edition":"KoreaEmbed","embedded":true})"); }
};

TEST_F(KoreaFacade, TheEmbeddedServerLastsAndTheEmbeddedListGoesOut) {
  IEmbedWebServer* server = EmbedWebServer::Instance();
  ASSERT_NE(server, nullptr);
  // The second call gives the same object, so a pointer once obtained stays the current server.
  EXPECT_EQ(EmbedWebServer::Instance(), server);

  const std::string session = SignInWithSession();
  const Completion<embed_ProfileListAck> listed;
  Server().RequestEmbeddedProfileList(listed);
  EXPECT_THAT(Await(listed).profiles, SizeIs(4));
  // The embedded call posts the same message as the ordinary profile list; only the type of the
  // answer differs.
  EXPECT_THAT(Posted(MsgType::PROFILE_LIST_REQ, {{session, "SESSION"}}),
              ElementsAre(R"({"msgType":1303,"session":"SESSION","logAccId":"sample-durnwick"})"));
}

TEST_F(Facade, TheEmbeddedListIsNotAskedForOutsideTheLauncher) {
  const Completion<embed_ProfileListAck> listed;
  Server().RequestEmbeddedProfileList(listed);
  EXPECT_EQ(Box(), ToLocalizedText(kDnsFailure));
  // The refusal is decided on the device: the user sees the connection text although no request
  // went out.
  EXPECT_THAT(Service().Journal(), IsEmpty());
  ExpectRestartOnOk();
  EXPECT_FALSE(listed.IsDone());
}

}  // namespace
}  // namespace tesslo
