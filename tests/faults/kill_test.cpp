/// Kills the app with SIGKILL at moments drawn from a seed, during start-up, downloads and play,
/// and starts it again on the same data and service each time. Every next start must reach the
/// topic screen with every profile and cleared exercise that had been shown, and with every
/// learning event that was queued a frame or more before the kill, sent or still waiting.
///
/// The short form kills a few times; the long form takes its count and seed from the environment:
///
///     TESSLO_KILLS=200 TESSLO_KILL_SEED=7 ./run-tests -R KillAtRandom
#include <unistd.h>

#include <csignal>
#include <random>
#include <set>

#include "engine/core/strings.h"
#include "engine/scene/scenes.h"
#include "learning/data_controller.h"
#include "learning/datacollection/data_collection_sender.h"
#include "profiles/profile_manager.h"
#include "shell/app_manager.h"
#include "tests/support/app_test.h"
#include "tests/support/balloon_play.h"
#include "tests/support/child_run.h"
#include "tests/support/exercise_launch.h"
#include "tests/support/learning_events.h"
#include "tests/support/long_form.h"

namespace tesslo {
namespace {

constexpr int kShortFormKills = 3;
constexpr int64_t kBalloonPop = 80101;
constexpr int kLesson = 801;
/// Wall-clock time from a start to its kill; long enough to reach play on a checked build.
constexpr double kLatestKillSeconds = 25;
/// Up to here a start is still in its intro or its first downloads.
constexpr double kEarlySeconds = 5;
/// How often a start is on a new device rather than on the last one's data.
constexpr double kFreshChance = 0.2;
/// How often a start plays on while the service holds the learning events.
constexpr double kHoldChance = 0.4;
/// How often a start is killed the moment it shows the clear of the balloon pop.
constexpr double kAtClearChance = 0.15;

/// What a run had shown before it was killed, and so what every later start must still show.
struct Shown {
  std::set<std::string> profiles;
  bool cleared = false;
  /// Learning events sent or queued, counted at the end of a frame.
  size_t events = 0;
};

class KillAtRandom : public AppTest {
 protected:
  /// The different learning events that reached the service, across every run.
  size_t EventsSent() {
    const std::vector<std::string> journal = Service().Journal();
    if (journal.size() != journalRead_) {
      const std::span<const std::string> unread(journal.begin() + journalRead_, journal.end());
      for (const Json& event : LearningEvents::Of(unread)) sent_.insert(event.dump());
      journalRead_ = journal.size();
    }
    return sent_.size();
  }
  static size_t EventsWaiting() {
    return DataCollectionSender::instance ? DataCollectionSender::instance->Count() : 0;
  }
  /// Sent or waiting. The oldest that waits may also have reached the service already, so it is
  /// left out rather than counted twice.
  size_t EventsKept() {
    const size_t waiting = EventsWaiting();
    return EventsSent() + (waiting > 0 ? waiting - 1 : 0);
  }

  /// The run kills itself once it has shown the clear, if it gets there before its moment.
  bool killAtClear_ = false;
  /// After its checks, the run plays on against a service that holds every learning event.
  bool holdEvents_ = false;
  size_t journalRead_ = 0;
  std::set<std::string> sent_;

  /// Starts, checks what the runs before had shown, and plays on until it is killed, telling
  /// `reports` what it shows. With `killed` false it quits once it has checked.
  void Run(const Shown& before, const Reports& reports, bool killed) {
    const auto fail = [&](const std::string& why) {
      reports.Send("fail " + why);
      if (app) app->AfterEachFrame({});
      std::_Exit(EXIT_FAILURE);
    };
    try {
      Start();
      app->AfterEachFrame([&] { reports.Send(fmt::format("events {}", EventsKept())); });
      app->Home(60);
    } catch (const std::exception& error) {
      fail(std::string("no topic screen: ") + error.what());
    }
    for (const ProfilePtr& profile : ProfileManager::Instance()->GetList()) {
      reports.Send("profile " + profile->name());
    }
    for (const std::string& name : before.profiles) {
      bool found = false;
      for (const ProfilePtr& profile : ProfileManager::Instance()->GetList()) {
        found |= profile->name() == name;
      }
      if (!found) fail("the profile " + name + " is gone");
    }
    const LessonDataInfo* lesson =
        AppManager::instance->dataController->DataInfo().GetDataInfo(kLesson);
    if (before.cleared && !(lesson && lesson->IsClearExercise(kBalloonPop))) {
      fail("the cleared balloon pop is no longer cleared");
    }
    if (!app->StepUntil([] { return EventsWaiting() == 0; }, 120)) {
      fail("the learning events were not all sent");
    }
    if (EventsSent() < before.events) {
      fail(fmt::format("{} learning events were shown, {} reached the service", before.events,
                       EventsSent()));
    }
    const std::vector<std::string> errors = app->TakeErrors();
    if (!errors.empty()) fail("an error was logged: " + errors.front());
    reports.Send("checked");
    if (!killed) {
      Quit();
      std::_Exit(EXIT_SUCCESS);
    }
    if (holdEvents_) {
      // The service takes no learning event, so that they pile up in the queue to be killed.
      for (const MsgType type : {MsgType::DATACOLLECTION_COMMON_EXERCISE_REQ,
                                 MsgType::DATACOLLECTION_CHIMSY_EXERCISE_REQ}) {
        Service().AddFault({.msgType = type, .times = server::Fault::kAlways, .hang = true});
      }
    }
    try {
      app->Open(kBalloonPop);
      PlayBalloonPopWithItsTutorial(*app);
      app->Step(0.6);
      app->WaitAndTap("Done");
      app->WaitScene("LearningScene");
      if (app->StepUntil([] { return ShowsClearedMark("Exercise1"); })) {
        reports.Send("cleared");
        // In the very frame that first shows the mark.
        if (killAtClear_) raise(SIGKILL);
      }
      while (true) app->Monkey(2);
    } catch (const std::exception& error) {
      // Random play may end anywhere, quitting the app too; the kill is still to come.
      reports.Send(std::string("note ") + error.what());
    }
    app->AfterEachFrame({});
    while (true) pause();
  }

  /// Forks a run and, unless the moment is empty, kills it then. Gives the run's reports.
  std::vector<std::string> RunAndKill(const Shown& before, std::optional<double> moment) {
    Service();
    const auto run = [&](const Reports& reports) { Run(before, reports, moment.has_value()); };
    return RunInChild(run, moment.value_or(600)).lines;
  }
};

TEST_F(KillAtRandom, EveryNextStartKeepsWhatHadBeenShown) {
  const uint64_t kills = FromEnvironment("TESSLO_KILLS", kShortFormKills);
  const uint64_t seed =
      FromEnvironment("TESSLO_KILL_SEED", kills == kShortFormKills ? 1 : std::random_device{}());
  std::printf("kill seed %llu, %llu kills\n", static_cast<unsigned long long>(seed),
              static_cast<unsigned long long>(kills));
  std::mt19937_64 random(seed);
  // Half the kills fall in the first seconds, where start-up and the first downloads are.
  std::uniform_real_distribution<double> early(0.05, kEarlySeconds);
  std::uniform_real_distribution<double> any(0.05, kLatestKillSeconds);
  std::bernoulli_distribution isEarly(0.5);
  std::bernoulli_distribution isFresh(kFreshChance);
  std::bernoulli_distribution isAtClear(kAtClearChance);
  std::bernoulli_distribution isHeld(kHoldChance);
  Shown shown;
  for (uint64_t round = 0; round <= kills; ++round) {
    const bool last = round == kills;
    const std::optional<double> moment =
        last ? std::nullopt : std::optional<double>(isEarly(random) ? early(random) : any(random));
    if (round > 0 && !last && isFresh(random)) {
      // A new device, so that the intro and the downloads are killed again too.
      std::filesystem::remove_all(DataDir());
      SetDevice(R"({"language":"en"})");
      shown = {};
      std::printf("start %llu on a fresh data folder\n", static_cast<unsigned long long>(round));
    }
    killAtClear_ = !last && isAtClear(random);
    holdEvents_ = isHeld(random);
    Service().ClearFaults();
    const std::vector<std::string> reports =
        RunAndKill(shown, killAtClear_ ? std::optional(kLatestKillSeconds) : moment);
    bool checked = false;
    std::string note;
    for (const std::string& line : reports) {
      if (line.starts_with("fail ")) {
        ADD_FAILURE() << "seed " << seed << ", start " << round << ": " << line.substr(5);
      } else if (line.starts_with("profile ")) {
        shown.profiles.insert(line.substr(8));
      } else if (line == "cleared") {
        shown.cleared = true;
      } else if (line.starts_with("events ")) {
        shown.events = std::max<size_t>(shown.events, std::stoull(line.substr(7)));
      } else if (line == "checked") {
        checked = true;
      } else if (line.starts_with("note ")) {
        note = line.substr(5);
      }
    }
    if (holdEvents_)
      std::printf("start %llu holds the events\n", static_cast<unsigned long long>(round));
    const std::string when = killAtClear_ ? "killed once it showed the clear"
                             : moment     ? fmt::format("killed after {:.2f}s", *moment)
                                          : "quit";
    std::printf("start %llu: %s, %s, %zu events%s%s\n", static_cast<unsigned long long>(round),
                when.c_str(), checked ? "checked" : "killed before the check", shown.events,
                shown.cleared ? ", cleared" : "", note.empty() ? "" : (", " + note).c_str());
    if (last) {
      EXPECT_TRUE(checked) << "seed " << seed << ": the last start did not get through its checks";
    }
    if (HasFailure()) break;
  }
  // Quit in the runs; nothing of this process's own is left to end.
  app.reset();
}

}  // namespace
}  // namespace tesslo
