/*
 * Follows learning events from the recorder to the service. A Recorder call puts an event in the
 * queue of DataCollectionSender, the queue is saved to datacollection.data, and the sender posts
 * the first in line and removes it when an accepting reply lands. An event that is refused again
 * and again moves to datacollection.refused and returns at a later start. Play sets the state that
 * records carry; Send gives the transport its address and starts the sender. Arrived then shows
 * what was posted, repeats included, while Kept counts what the service stored.
 */
#include "engine/core/clock.h"
#include "engine/device/device.h"
#include "engine/net/http.h"
#include "engine/store/database.h"
#include "engine/store/files.h"
#include "engine/store/unsaved_writes.h"
#include "learning/datacollection/common_data_collection_manager.h"
#include "learning/datacollection/data_collection_sender.h"
#include "learning/datacollection/log_manager.h"
#include "learning/datacollection/retry_delay.h"
#include "profiles/profile_manager.h"
#include "service/accounts/global_account_info.h"
#include "service/web_request_manager.h"
#include "shell/global_state_data.h"
#include "shell/message_box_popup.h"
#include "shell/util/common_extension.h"
#include "tests/support/managers_test.h"
#include "tests/support/message_box.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::Optional;
using testing::SizeIs;

using Recorder = CommonDataCollectionManager;

/// More than the real seconds between tries of a kept write.
constexpr double kRetrySeconds = 6;

class LearningEvents : public ManagersTest {
 protected:
  /// A kid who plays exercise 701 of lesson 7, opened two and a half seconds ago.
  void Play() {
    // Records carry the id of the current profile, so the profiles must have finished starting
    // before the first one is made.
    const Completion<> started;
    Profiles().OnInitialize(started, {});
    EXPECT_TRUE(Await(started));
    GlobalStateData::subjectID = 3;
    GlobalStateData::subjectGroupID = 21;
    GlobalStateData::lessonID = 7;
    GlobalStateData::exerciseInfo = {701, ExerciseType::tesslo_balloon_pop, 5};
    GlobalStateData::masterdata_version = 2;
    GlobalStateData::appIdentificationMid = "tesslo";
    // These 2.5 seconds come back as a playingDuration of 2500 in the exercise record.
    GlobalStateData::startExeciseTime = static_cast<float>(Clock::Now()) - 2.5f;
  }

  // An event that is posted but not yet answered still counts here, as it leaves the queue with
  // its reply.
  static size_t Waiting() { return DataCollectionSender::instance->Count(); }

  /// Starts the sender, and with `seconds` waits that long at most for the queue to empty.
  void Send(std::optional<double> seconds = Driver::kPatience) {
    // Without an address the sender holds its events, so UseService comes first. With nullopt the
    // call does not wait, for tests in which the queue cannot empty.
    UseService();
    DataCollectionSender::instance->StartSendEventQueue();
    if (seconds) EXPECT_TRUE(app->StepUntil([] { return Waiting() == 0; }, *seconds));
  }

  /// The learning events that the service has kept.
  size_t Kept() {
    const Database database(Service().DataDir() + "/service.db", Database::Access::ReadOnly);
    Statement rows = database.Query("SELECT COUNT(*) FROM event");
    return rows.Next() ? static_cast<size_t>(rows.Integer(0)) : 0;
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
    // A guest's records name the device as the account and leave the session empty. Field order
    // matters, as whole texts are compared. The subject depends on the type: 5501 carries
    // subjectID, 3, and the other subjectGroupID, 21.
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
    // Records carry the time of recording, not of sending, and the next run compares them with
    // this number. No step may come between here and the last record, or the clock would move on
    // and the timestamps differ.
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
  // The service's journal spans the runs, so a count of still four means that the last start
  // posted nothing.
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
  // A second start while the sender runs must not post the event twice.
  DataCollectionSender::instance->StartSendEventQueue();
  app->StepFrame();
  app->StepFrame();
  Recorder::GoalAchieved();
  // The first event is on its way but still in the queue, so two wait. The new one must not go out
  // before the reply to the first.
  EXPECT_EQ(Waiting(), 2u);
  Send();
  app->Step(1);
  EXPECT_THAT(Arrived(), ElementsAre(HasSubstr("unit_open"), HasSubstr("goal_achieved")));
}

TEST_F(LearningEvents, AnEventThatIsRefusedAgainAndAgainIsSetAsideAndTriedAtTheNextStart) {
  const auto kRefused = MsgType::DATACOLLECTION_COMMON_EXERCISE_REQ;
  InEarlierRun([&] {
    Open();
    const std::string refused = Persistent() + "/datacollection.refused";
    Play();
    Service().AddFault({.msgType = kRefused, .times = 5, .status = 400});
    Recorder::TextDisplayed("Count the apples");
    Recorder::UnitOpen();
    Send();
    // Five posts of the refused event, which is then set aside, and one of unit_open behind it
    // make six. Without the limit, the refused event would hold up those after it.
    EXPECT_THAT(Arrived(), SizeIs(6));
    EXPECT_THAT(Arrived().back(), HasSubstr("unit_open"));
    EXPECT_THAT(Files::Read(refused), Optional(HasSubstr("Count the apples")));
    EXPECT_THAT(app->TakeErrors(), testing::Contains(HasSubstr("has moved to")));

    // Trouble on the way is waited out, however long it lasts.
    Service().AddFault({.msgType = kRefused, .times = 8, .status = 503});
    Recorder::GoalAchieved();
    // A 503 does not count as a refusal. Eight of them cost waits of 1, 2, 4 and so on up to 128,
    // together 255 seconds, hence the long limit. The ninth post gets through: 6 + 9 = 15.
    Send(RetryDelay::kLongestSeconds * 2);
    EXPECT_THAT(Arrived(), SizeIs(15));
    EXPECT_THAT(Arrived().back(), HasSubstr("goal_achieved"));
    EXPECT_THAT(Files::Read(refused), Optional(Not(HasSubstr("goal_achieved"))));
    app->TakeErrors();
  });

  // The refusal has passed by the next start, which gives the event another go.
  Open();
  const std::string refused = Persistent() + "/datacollection.refused";
  // No new event is recorded in this run: the sixteenth post is the one taken back from the
  // refused file.
  Send();
  EXPECT_THAT(Arrived(), SizeIs(16));
  EXPECT_THAT(Arrived().back(), HasSubstr("Count the apples"));
  EXPECT_FALSE(Files::IsFile(refused));
}

TEST_F(LearningEvents, OnlyAReplyOfTheEndpointThatSaysSoTakesAnEventOffTheQueue) {
  Open();
  Play();
  UseService();
  DataCollectionSender::instance->StartSendEventQueue();
  for (const char* reply :
       {"<html>Sign in to the hotel's wifi</html>", "", "[0]", R"({"errCode":"none"})"}) {
    // The fault answers one post with a body that is no acceptance, as the login page of a public
    // network would. The event must stay first in line and go out again, so the four rounds end
    // with four events kept.
    Service().AddFault({.path = "/collect", .reply = reply});
    Recorder::UnitOpen();
    const size_t before = Arrived().size();
    EXPECT_TRUE(app->StepUntil([&] { return Arrived().size() > before; })) << reply;
    app->StepFrame();
    EXPECT_EQ(Waiting(), 1u) << reply;
    EXPECT_TRUE(app->StepUntil([] { return Waiting() == 0; })) << reply;
  }
  EXPECT_EQ(Kept(), 4u);
}

TEST_F(LearningEvents, AfterEachFailureTheSenderWaitsLongerTillASuccessOrANewNetwork) {
  Open();
  Play();
  Service().AddFault({.path = "/collect", .times = server::Fault::kAlways, .status = 503});
  Recorder::UnitOpen();
  UseService();
  DataCollectionSender::instance->StartSendEventQueue();
  // Tries after 0, 1, 3, 7, 15 and 31 seconds, then not before 63.
  app->Step(60);
  EXPECT_THAT(Arrived(), SizeIs(6));
  // That makes 1200 seconds in all: six tries up to 31, then 63, 127, 255, 511, 811 and 1111 give
  // twelve, and the next would come at 1411.
  app->Step(19 * 60);
  // Then after 63, 127, 255 and 511 seconds, and every five minutes from there.
  EXPECT_THAT(Arrived(), SizeIs(12));
  app->TakeErrors();

  Service().ClearFaults();
  // Going offline and back counts as a new network and ends the current wait at once. The next
  // planned try is minutes away, so the one second allowed below would not reach it.
  SetOnline(false);
  SetOnline(true);
  EXPECT_TRUE(app->StepUntil([] { return Waiting() == 0; }, 1));

  // The success has made the next wait short again.
  Service().AddFault({.path = "/collect", .status = 503});
  Recorder::GoalAchieved();
  EXPECT_TRUE(app->StepUntil([] { return Waiting() == 0; }, RetryDelay::kFirstSeconds + 0.5));
  EXPECT_EQ(Kept(), 2u);
  app->TakeErrors();
}

TEST_F(LearningEvents, ATakenEventIsOffTheFileTheMomentItsReplyLands) {
  Open();
  Play();
  Recorder::UnitOpen();
  app->StepFrame();
  const std::string queue = Persistent() + "/datacollection.data";
  ASSERT_THAT(Files::Read(queue), Optional(HasSubstr("unit_open")));
  // Long enough that the reply does not come within the frame that posts.
  Service().AddFault({.path = "/collect", .delayMs = 300});
  UseService();
  DataCollectionSender::instance->StartSendEventQueue();
  ASSERT_TRUE(app->StepUntil([] { return Http::InFlight() > 0; }));

  // No frame runs from here on: only the network moves.
  while (Http::InFlight() > 0) {
    // Wait and Poll move the network without a frame, so the removal has to happen while the reply
    // is handled. If it were left to the next frame, a kill in between would leave the event in
    // the file, to be sent again.
    Http::Wait(0.05);
    Http::Poll();
  }
  EXPECT_EQ(Kept(), 1u);
  EXPECT_FALSE(Files::IsFile(queue));
}

TEST_F(LearningEvents, AFullDiskIsToldOnceAndTheEventsAreWrittenWhenSpaceReturns) {
  Open();
  Play();
  Send();
  const std::string queue = Persistent() + "/datacollection.data";
  bool isFull = true;
  // The watcher returns the error that a write to the path meets, or 0 for none. It holds isFull
  // and queue by reference, so it has to be taken away before they go out of scope.
  Files::Watch([&](const std::string& path) { return isFull && path == queue ? ENOSPC : 0; });
  // Online, each event goes from memory; the queue's file then needs no space, being removed.
  for (int event = 0; event < 10; ++event) {
    Recorder::TextDisplayed(fmt::format("pear {}", event));
    app->Step(0.5);
  }
  SetOnline(false);
  for (int event = 0; event < 10; ++event) {
    Recorder::TextDisplayed(fmt::format("apple {}", event));
    app->Step(0.5);
  }
  EXPECT_EQ(MessageBoxText(*app), ToLocalizedText("STORAGE_CAPACITY"));
  Shot("learning_events_full_disk");
  app->WaitAndTap("OK");
  // Saves that failed and worked by turns make one outage, and one line in the log.
  EXPECT_THAT(app->TakeErrors(), ElementsAre(HasSubstr("Kept in memory")));
  // Offline, the ten apples wait in memory without a file. With the ten pears sent earlier they
  // make the twenty kept below.
  EXPECT_EQ(Waiting(), 10u);

  isFull = false;
  app->Step(kRetrySeconds);
  EXPECT_THAT(Files::Read(queue), Optional(HasSubstr("apple 9")));
  SetOnline(true);
  EXPECT_TRUE(app->StepUntil([] { return Waiting() == 0; }));
  EXPECT_EQ(Kept(), 20u);
  EXPECT_FALSE(MessageBoxPopup::IsRequested());
  Files::Watch({});
}

TEST_F(LearningEvents, AnOutageIsOneBoxWhateverFailsInItTillAQuietSpellHasPassed) {
  Open();
  bool isFull = true;
  Files::Watch([&](const std::string&) { return isFull ? ENOSPC : 0; });
  // The guest's profile fails first, the queue after it.
  Play();
  Recorder::UnitOpen();
  app->StepFrame();
  EXPECT_EQ(MessageBoxText(*app), ToLocalizedText("STORAGE_CAPACITY"));
  app->WaitAndTap("OK");
  app->Step(kRetrySeconds);
  EXPECT_FALSE(MessageBoxPopup::IsRequested()) << "one box";
  EXPECT_THAT(app->TakeErrors(), testing::Contains(HasSubstr("datacollection.data")));

  // Space comes and goes: still the same outage.
  isFull = false;
  app->Step(kRetrySeconds);
  EXPECT_TRUE(UnsavedWrites::IsEmpty());
  isFull = true;
  Recorder::GoalAchieved();
  // The spell with space was shorter than kQuietSeconds, so this failure belongs to the outage
  // that has already been told.
  app->Step(kRetrySeconds);
  EXPECT_FALSE(MessageBoxPopup::IsRequested());

  // After a long quiet spell, a failure is news again.
  isFull = false;
  app->Step(UnsavedWrites::kQuietSeconds);
  isFull = true;
  Recorder::GoalAchieved();
  app->StepFrame();
  EXPECT_EQ(MessageBoxText(*app), ToLocalizedText("STORAGE_CAPACITY"));
  app->TakeErrors();
  Files::Watch({});
}

TEST_F(LearningEvents, AQueueFileThatTakesNoWritesHoldsItsEventsBackAndIsToldOnce) {
  InEarlierRun([&] {
    Open();
    SetOnline(false);
    Play();
    Recorder::UnitOpen();
    Recorder::GoalAchieved();
    app->Step(1);
  });
  Files::Watch(
      [](const std::string& path) { return path.ends_with("/datacollection.data") ? EPERM : 0; });
  for (int start = 0; start < 2; ++start) {
    Open();
    SetOnline(true);
    Play();
    Send(std::nullopt);
    for (int event = 0; event < 50; ++event) {
      Recorder::AudioPlayed("Pop!");
      app->StepFrame();
    }
    EXPECT_EQ(MessageBoxText(*app), ToLocalizedText("STORAGE_NOT_WRITABLE"));
    app->WaitAndTap("OK");
    app->Step(30);
    EXPECT_THAT(app->TakeErrors(), ElementsAre(HasSubstr("Kept in memory")));
    EXPECT_FALSE(MessageBoxPopup::IsRequested()) << "told once";
    Quit();
  }
  // Had either start sent an event, its removal would have been lost and the next one sent it
  // again.
  EXPECT_THAT(Arrived(), IsEmpty());

  Files::Watch({});
  Open();
  Send();
  // The file held just the two events of the earlier run. The hundred recorded during the two
  // blocked starts were in memory alone and ended with them.
  EXPECT_EQ(Kept(), 2u);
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
  // The new transport has not been given the service's address, so the event stays queued instead
  // of going to the first address. Send sets the address and lets it go.
  EXPECT_EQ(Waiting(), 1u);
  Send();
  EXPECT_THAT(Arrived(), ElementsAre(HasSubstr("unit_open")));
}

TEST_F(LearningEvents, OneOnItsWayAsTheAppRestartsOrQuitsIsTakenOnceAndNotSentAgain) {
  const std::pair<const char*, std::function<void()>> ends[] = {
      {"a restart",
       [&] {
         // The restart takes the transport with the app manager.
         WebRequestManager::instance->Owner().Destroy();
         app->StepFrame();
         Object::Create("WebRequestManager").Add<WebRequestManager>();
       }},
      {"a quit",
       [&] {
         Quit();
         Open();
       }},
  };
  for (const auto& [end, ending] : ends) {
    // A fresh service for each ending lets the counts below start from zero.
    ForgetService();
    Open();
    Play();
    UseService();
    // The endpoint keeps the event at once and answers a moment later, as the app ends.
    Service().AddFault({.path = "datacollection", .delayMs = 300});
    Recorder::UnitOpen();
    DataCollectionSender::instance->StartSendEventQueue();
    // The post has to be under way at this point, or the ending would not fall between the post
    // and its reply.
    ASSERT_TRUE(app->StepUntil([] { return Http::InFlight() > 0; })) << end;
    ending();
    Send();
    app->Step(5);
    // One stored and one on the wire: the event must be off the queue by the next start, although
    // its reply was still due when the ending began.
    EXPECT_EQ(Kept(), 1u) << end;
    EXPECT_THAT(Arrived(), ElementsAre(HasSubstr("unit_open"))) << end;
    Quit();
  }
}

TEST_F(LearningEvents, ASignedInParentsEventsCarryTheirAccount) {
  Open();
  UseService();
  // Signing in comes before Play, so the records carry the parent's account and profile. The
  // session goes out with V2_ in front, where a guest's is empty.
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
  // Consent is given again first, so that the missing recorder alone accounts for the second zero.
  // The call is static and has to cope without an instance.
  LogManager::instance->logEnabled = true;
  Recorder::instance.reset();
  Recorder::UnitOpen();
  EXPECT_EQ(Waiting(), 0u);
}

}  // namespace
}  // namespace tesslo
