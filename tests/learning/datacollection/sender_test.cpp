#include "engine/core/clock.h"
#include "engine/device/device.h"
#include "engine/store/files.h"
#include "learning/datacollection/common_data_collection_manager.h"
#include "learning/datacollection/data_collection_sender.h"
#include "learning/datacollection/log_manager.h"
#include "profiles/profile_manager.h"
#include "service/accounts/global_account_info.h"
#include "service/web_request_manager.h"
#include "shell/global_state_data.h"
#include "tests/support/managers_test.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::Optional;
using testing::SizeIs;

using Recorder = CommonDataCollectionManager;

class LearningEvents : public ManagersTest {
 protected:
  /// A kid who plays exercise 701 of lesson 7, opened two and a half seconds ago.
  void Play() {
    const Completion<> started;
    Profiles().OnInitialize(started, {});
    EXPECT_TRUE(Await(started));
    GlobalStateData::subjectID = 3;
    GlobalStateData::subjectGroupID = 21;
    GlobalStateData::lessonID = 7;
    GlobalStateData::exerciseInfo = {701, ExerciseType::tesslo_balloon_pop, 5};
    GlobalStateData::masterdata_version = 2;
    GlobalStateData::appIdentificationMid = "tesslo";
    GlobalStateData::startExeciseTime = static_cast<float>(Clock::Now()) - 2.5f;
  }

  static size_t Waiting() { return DataCollectionSender::instance->Count(); }

  void Send() {
    UseService();
    DataCollectionSender::instance->StartSendEventQueue();
    EXPECT_TRUE(app->StepUntil([] { return Waiting() == 0; }));
  }

  /// What went over the wire, whoever sent it.
  std::vector<std::string> Arrived() {
    std::vector<std::string> events;
    for (const std::string& body : Service().Journal()) {
      if (body.starts_with(R"({"msgType":5)")) events.push_back(body);
    }
    return events;
  }

  /// The head of every record of this kid.
  std::string Whose(int type) const {
    return fmt::format(R"({{"msgType":{},"accId":"DEVICE_ID_{}","profId":"{}","sessionId":"",)"
                       R"("contentsMid":701,"subjectMid":{},"lessonId":7,"contentTypeMid":34,)"
                       R"("contentId":5,)",
                       type, Device::Current().Identity().id, ProfileManager::CurrentProfileId(),
                       type == 5501 ? 3 : 21);
  }

  std::string Event(int64_t when, const std::string& specific, const std::string& name) const {
    return Whose(5501) + fmt::format(R"("timestamp":{},"specificField":"{}","version":2,)"
                                     R"("appID":"tesslo","eventName":"{}"}})",
                                     when, specific, name);
  }
};

TEST_F(LearningEvents, EventsQueuedOfflineArriveOnceEachAndInOrderAfterAQuit) {
  const std::string whenFile = folder / "when";
  InEarlierRun([&] {
    Open();
    SetOnline(false);
    Send();
    Play();
    Files::Replace(whenFile, std::to_string(Clock::UnixMilliseconds()));
    Recorder::UnitOpen();
    Recorder::AudioPlayed("Pop the red balloons!");
    Recorder::UnitClose(Recorder::ButtonType::back);
    Recorder::LogRecord(DataCollectionChimsyExerciseReq{
        .exercisePercentage = 1, .isCompleted = true, .version = 2});
    app->Step(2);
    EXPECT_EQ(Waiting(), 4u);
    EXPECT_THAT(Arrived(), IsEmpty());
  });

  Open();
  SetOnline(true);
  Play();
  Send();
  const std::optional<std::string> written = Files::Read(whenFile);
  if (!written) FAIL() << "the time of the next try is not stored";
  const int64_t when = std::stoll(*written);
  EXPECT_THAT(
      Arrived(),
      ElementsAre(Event(when, "", "unit_open"),
                  Event(when, R"({\"playedText\":\"Pop the red balloons!\"})", "audio_played"),
                  Event(when, R"({\"closeButton\":\"back\"})", "unit_close"),
                  Whose(5403) + fmt::format(R"("playingDuration":2500,)"
                                            R"("actionCompletionTimestamp":{},)"
                                            R"("exercisePercentage":1.0,"isCompleted":true,)"
                                            R"("version":2,"appId":"tesslo",)"
                                            R"("contentAdditionalFields":""}})",
                                            when)));

  // Nothing is left to send again at the next start.
  Quit();
  Open();
  Send();
  app->Step(1);
  EXPECT_THAT(Arrived(), SizeIs(4));
  EXPECT_FALSE(Files::IsFile(Persistent() + "/datacollection.data"));
}

TEST_F(LearningEvents, AnEventQueuedDuringAPostWaitsItsTurn) {
  Open();
  Play();
  Service().AddFault({.msgType = MsgType::DATACOLLECTION_COMMON_EXERCISE_REQ, .delayMs = 300});
  Recorder::UnitOpen();
  UseService();
  DataCollectionSender::instance->StartSendEventQueue();
  DataCollectionSender::instance->StartSendEventQueue();
  app->StepFrame();
  app->StepFrame();
  Recorder::GoalAchieved();
  EXPECT_EQ(Waiting(), 2u);
  Send();
  app->Step(1);
  EXPECT_THAT(Arrived(), ElementsAre(HasSubstr("unit_open"), HasSubstr("goal_achieved")));
}

TEST_F(LearningEvents, AnEventThatIsRefusedAgainAndAgainIsSetAside) {
  Open();
  Play();
  const auto kRefused = MsgType::DATACOLLECTION_COMMON_EXERCISE_REQ;
  Service().AddFault({.msgType = kRefused, .times = 5, .status = 400});
  Recorder::TextDisplayed("Count the apples");
  Recorder::UnitOpen();
  Send();
  const std::string refused = Persistent() + "/datacollection.refused";
  EXPECT_THAT(Arrived(), SizeIs(6));
  EXPECT_THAT(Arrived().back(), HasSubstr("unit_open"));
  EXPECT_THAT(Files::Read(refused), Optional(HasSubstr("Count the apples")));
  EXPECT_THAT(app->TakeErrors(), testing::Contains(HasSubstr("has moved to")));

  // Trouble on the way is waited out, however long it lasts.
  Service().AddFault({.msgType = kRefused, .times = 8, .status = 503});
  Recorder::GoalAchieved();
  Send();
  EXPECT_THAT(Arrived(), SizeIs(15));
  EXPECT_THAT(Arrived().back(), HasSubstr("goal_achieved"));
  EXPECT_THAT(Files::Read(refused), Optional(Not(HasSubstr("goal_achieved"))));
  app->TakeErrors();
}

TEST_F(LearningEvents, AfterARestartNothingIsPostedUntilTheAddressIsKnownAgain) {
  Open();
  Play();
  Send();
  // The restart takes the transport with the app manager; the new one starts at the first address.
  WebRequestManager::instance->Owner().Destroy();
  app->StepFrame();
  Object::Create("WebRequestManager").Add<WebRequestManager>();
  Recorder::UnitOpen();
  app->Step(1);
  EXPECT_EQ(Waiting(), 1u);
  Send();
  EXPECT_THAT(Arrived(), ElementsAre(HasSubstr("unit_open")));
}

TEST_F(LearningEvents, ASignedInParentsEventsCarryTheirAccount) {
  Open();
  UseService();
  SignIn("parent@example.com");
  Play();
  Recorder::UnitOpen();
  Send();
  const GlobalAccount account = GlobalAccountInfo::SignedInAccount();
  EXPECT_THAT(Arrived(), ElementsAre(HasSubstr(fmt::format(
                             R"("accId":"sample-parent","profId":"sample-mia","sessionId":"V2_{}")",
                             account.sessionId))));
}

TEST_F(LearningEvents, WithoutConsentOrARecorderNothingIsQueued) {
  Open();
  Play();
  LogManager::instance->logEnabled = false;
  Recorder::UnitOpen();
  EXPECT_EQ(Waiting(), 0u);
  LogManager::instance->logEnabled = true;
  Recorder::instance.reset();
  Recorder::UnitOpen();
  EXPECT_EQ(Waiting(), 0u);
}

}  // namespace
}  // namespace tesslo
