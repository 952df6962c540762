/// Kills the app with SIGKILL at moments drawn from a seed, during start-up, downloads and play,
/// and starts it again on the same data and service each time. After its checks a start does what
/// the seed gives it: a parent signs in through the account page, a child is added through the new
/// child's form, the balloon pop is played to its clear, and random play follows until the kill.
/// Every next start must reach the topic screen, still signed in if a sign-in had been shown, with
/// every profile and cleared exercise that had been shown, and with every learning event that was
/// queued a frame or more before the kill, sent or still waiting.
///
/// The short form kills a few times; the long form takes its count and seed from the environment:
///
///     TESSLO_KILLS=200 TESSLO_KILL_SEED=7 ./run-tests -R KillAtRandom
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>

#include "engine/core/strings.h"
#include "engine/scene/scenes.h"
#include "learning/datacollection/data_collection_sender.h"
#include "profiles/profile_manager.h"
#include "service/accounts/account_manager.h"
#include "tests/faults/first_day.h"
#include "tests/support/app_test.h"
#include "tests/support/balloon_play.h"
#include "tests/support/child_run.h"
#include "tests/support/exercise_launch.h"
#include "tests/support/learning_events.h"
#include "tests/support/long_form.h"
#include "tools/launcher/launcher_files.h"

namespace tesslo {
namespace {

constexpr int kShortFormKills = 5;
/// Its draws add children in both editions and kill at the clear and at a new profile.
constexpr uint64_t kShortFormSeed = 13;
/// Wall-clock time from a start to its kill; long enough to reach play on a checked build.
constexpr double kLatestKillSeconds = 30;
/// Up to here a start is still in its intro or its first downloads.
constexpr double kEarlySeconds = 5;
/// How often a start is on a new device of a new family rather than on the last one's data.
constexpr double kFreshChance = 0.2;
/// How often a new family's device runs the partner edition on its own, which keeps its children
/// on the device, signed in by the launcher.
constexpr double kOfflineChance = 0.35;
constexpr const char* kOfflineEdition =
    R"({"edition":"Durnwick","embedded":true,"useWebServer":false})";
/// How often a start signs the parent in, if it is not yet, and adds a child.
constexpr double kSignInChance = 0.5;
constexpr double kAddChildChance = 0.4;
/// How often a start plays on while the service holds the learning events.
constexpr double kHoldChance = 0.4;
/// None of them is in a sample account or the launcher's; more than either edition takes.
constexpr std::array<const char*, 26> kChildNames = {
    "Ava",  "Ben",  "Cleo", "Dara", "Eli",  "Fern", "Gus",  "Hana", "Ivo",
    "Juno", "Kai",  "Lola", "Milo", "Nell", "Omar", "Pia",  "Quin", "Rosa",
    "Sami", "Tove", "Uma",  "Vito", "Wren", "Xia",  "Yuki", "Zane"};

/// A moment at which a start may kill itself, in the very frame that first shows it.
enum class Moment { None, Cleared, SignedIn, NewProfile };

/// How often a start that can get there is killed at each of those.
constexpr double kAtClearChance = 0.15;
constexpr double kAtSignInChance = 0.1;
constexpr double kAtNewProfileChance = 0.1;

/// What a start does once it has checked, drawn from the seed.
struct Acts {
  bool signIn = false;
  bool addChild = false;
  /// The service holds every learning event, so that they pile up in the queue to be killed.
  bool holdEvents = false;
  Moment killAt = Moment::None;
};

bool IsSignedIn() { return !AccountManager::IsNullOrEmpty(); }

/// None when the profile is not in the list.
std::optional<std::string> NameOf(const std::string& id) {
  for (const ProfilePtr& profile : ProfileManager::Instance()->GetList()) {
    if (profile->profile_ID() == id) return profile->name();
  }
  return std::nullopt;
}

/// The first of the names that nobody in the list has.
std::string UnusedName() {
  const auto isListed = [](const char* name) {
    return std::ranges::any_of(ProfileManager::Instance()->GetList(),
                               [&](const ProfilePtr& profile) { return profile->name() == name; });
  };
  const auto* unused = std::ranges::find_if_not(kChildNames, isListed);
  return unused == kChildNames.end() ? kChildNames.front() : *unused;
}

/// Files in the folder and below that killed starts had begun to replace and that were left.
size_t LeftoversOfKilledStarts(const std::string& folder) {
  const std::string own = fmt::format(".partial-{}-", getpid());
  size_t count = 0;
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator entry(folder, error), end;
       !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename();
    count += name.starts_with(".partial-") && !name.starts_with(own);
  }
  return count;
}

/// The most kills of `kills` after which an event may reach the service twice: one in a hundred,
/// rounded up. Events carry nothing by which the service could tell a repeat, so a kill between
/// the service's keeping an event and the app's writing that down repeats it.
uint64_t MostRepeatingKills(uint64_t kills) {
  constexpr uint64_t kKillsPerRepeat = 100;
  return (kills + kKillsPerRepeat - 1) / kKillsPerRepeat;
}

/// What the runs had shown before they were killed, and so what every later start must still
/// show. Each run tells it line by line.
struct Shown {
  /// Id and name, signed out and signed in: a sign-in shows the account's profiles in place of
  /// the device's.
  std::array<std::map<std::string, std::string>, 2> profiles;
  /// The profiles for which the balloon pop showed its clear.
  std::set<std::string> cleared;
  bool signedIn = false;
  /// Learning events sent or queued, counted at the end of a frame.
  size_t events = 0;

  void Take(const std::string& line) {
    const std::vector<std::string> words = Split(line, ' ');
    if (words[0] == "profile") {
      const size_t name = words[0].size() + words[1].size() + words[2].size() + 3;
      profiles[words[1] == "1"][words[2]] = line.substr(name);
    } else if (words[0] == "cleared") {
      cleared.insert(words[1]);
    } else if (line == "signed in") {
      signedIn = true;
    } else if (words[0] == "events") {
      events = std::max<size_t>(events, std::stoull(words[1]));
    }
  }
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

  /// A new family on a new device, with a service of its own.
  void NewFamily(bool isOffline) {
    std::filesystem::remove_all(DataDir());
    SetDevice(R"({"language":"en"})");
    Configure(isOffline ? kOfflineEdition : "{}");
    if (isOffline) launcher::WriteLauncherFiles({.dataDir = DataDir()});
    ForgetService();
    journalRead_ = 0;
    sent_.clear();
  }

  /// Starts, checks what the runs before had shown, and does its acts until it is killed, telling
  /// `reports` what it shows. With `killed` false it quits once it has checked.
  void Run(const Shown& before, const Acts& acts, const Reports& reports, bool killed) {
    const auto fail = [&](const std::string& why) {
      reports.Send("fail " + why);
      if (app) app->AfterEachFrame({});
      std::_Exit(EXIT_FAILURE);
    };
    const auto started = std::chrono::steady_clock::now();
    try {
      Start();
      app->AfterEachFrame([&] { ReportFrame(reports, acts.killAt); });
      app->Home(60);
    } catch (const std::exception& error) {
      fail(std::string("no topic screen: ") + error.what());
    }
    if (const std::string why = Check(before); !why.empty()) fail(why);
    reports.Send("checked");
    if (!killed) {
      Shot("kill_last_start");
      Quit();
      std::_Exit(EXIT_SUCCESS);
    }
    isChecked_ = true;
    if (acts.holdEvents) {
      for (const MsgType type : {MsgType::DATACOLLECTION_COMMON_EXERCISE_REQ,
                                 MsgType::DATACOLLECTION_CHIMSY_EXERCISE_REQ}) {
        Service().AddFault({.msgType = type, .times = server::Fault::kAlways, .hang = true});
      }
    }
    Play(acts, reports, started);
    app->AfterEachFrame({});
    while (true) pause();
  }

  /// The start's acts, then random play, until the kill comes.
  void Play(const Acts& acts, const Reports& reports,
            std::chrono::steady_clock::time_point started) {
    try {
      const auto doing = [&](const std::string& what) {
        const std::chrono::duration<double> since = std::chrono::steady_clock::now() - started;
        reports.Send(fmt::format("doing {} from {:.1f}s", what, since.count()));
      };
      FirstDay family(*app);
      if ((acts.signIn || acts.addChild) && !IsSignedIn()) {
        doing("the sign-in");
        family.SignIn();
      }
      if (acts.addChild && ProfileManager::Instance()->IsCreated()) {
        doing("the new child");
        family.AddChild(UnusedName());
      }
      doing("the balloon pop");
      app->Open(FirstDay::kBalloonPop);
      PlayBalloonPopWithItsTutorial(*app);
      app->Step(0.6);
      app->WaitAndTap("Done");
      app->WaitScene("LearningScene");
      if (app->StepUntil([] { return ShowsClearedMark("Exercise1"); })) {
        reports.Send("cleared " + ProfileManager::CurrentProfileId());
        KillIf(acts.killAt == Moment::Cleared, reports);
      }
      doing("random play");
      while (true) app->Monkey(2);
    } catch (const std::exception& error) {
      // Random play may end anywhere, quitting the app too; the kill is still to come.
      reports.Send(std::string("note ") + error.what());
    }
  }

  /// What the runs before had shown that this start lacks; empty when it lacks nothing.
  std::string Check(const Shown& before) {
    const bool signedIn = IsSignedIn();
    if (before.signedIn && !signedIn) return "the parent is no longer signed in";
    for (const auto& [id, name] : before.profiles[signedIn]) {
      if (NameOf(id) != name) return fmt::format("the profile {} ({}) is gone", name, id);
    }
    // An account's progress comes from the service after the topic screen.
    if (before.cleared.contains(ProfileManager::CurrentProfileId()) &&
        !app->StepUntil(FirstDay::ShowsTheClear, 20)) {
      return "the cleared balloon pop is no longer cleared";
    }
    if (!app->StepUntil([] { return EventsWaiting() == 0; }, 120)) {
      return "the learning events were not all sent";
    }
    if (EventsSent() < before.events) {
      return fmt::format("{} learning events were shown, {} reached the service", before.events,
                         EventsSent());
    }
    const std::vector<std::string> errors = app->TakeErrors();
    if (!errors.empty()) return "an error was logged: " + errors.front();
    if (const size_t left = LeftoversOfKilledStarts(DataDir()); left > 0) {
      return fmt::format("{} unfinished files of killed starts are left", left);
    }
    return "";
  }

  /// Tells what the frame shows that later starts must keep, as soon as it shows it.
  void ReportFrame(const Reports& reports, Moment killAt) {
    reports.Send(fmt::format("events {}", EventsKept()));
    const bool signedIn = IsSignedIn();
    if (signedIn && !wasSignedIn_) {
      reports.Send("signed in");
      KillIf(isChecked_ && killAt == Moment::SignedIn, reports);
    }
    wasSignedIn_ = signedIn;
    const IProfileManager* profiles = ProfileManager::Instance();
    // From a sign-in until the account page closes the manager may still hold the device's list.
    if (!profiles || !profiles->IsInitialize() || Scenes::IsLoaded("Account")) return;
    bool isNew = false;
    for (const ProfilePtr& profile : profiles->GetList()) {
      const std::string line =
          fmt::format("profile {:d} {} {}", signedIn, profile->profile_ID(), profile->name());
      if (!reported_.insert(line).second) continue;
      reports.Send(line);
      isNew = true;
    }
    KillIf(isNew && isChecked_ && killAt == Moment::NewProfile, reports);
  }

  static void KillIf(bool isTheMoment, const Reports& reports) {
    if (!isTheMoment) return;
    reports.Send("at the moment");
    raise(SIGKILL);
  }

  /// Forks a run and, unless the moment is empty, kills it then. Gives the run's reports.
  std::vector<std::string> RunAndKill(const Shown& before, const Acts& acts,
                                      std::optional<double> moment) {
    Service();
    const auto run = [&](const Reports& reports) {
      Run(before, acts, reports, moment.has_value());
    };
    return RunInChild(run, moment.value_or(600)).lines;
  }

  size_t journalRead_ = 0;
  std::set<std::string> sent_;
  // In the run only.
  bool isChecked_ = false;
  bool wasSignedIn_ = false;
  std::set<std::string> reported_;
};

const char* NameOf(Moment moment) {
  switch (moment) {
    case Moment::Cleared: return "the clear";
    case Moment::SignedIn: return "the sign-in";
    case Moment::NewProfile: return "a new profile";
    case Moment::None: break;
  }
  return "nothing";
}

/// The seed's draws: when each start is killed, whether it is a new family's, and what it does.
/// The order of the draws is the seed's meaning, so that a seed replays the same starts.
class Draws {
 public:
  explicit Draws(uint64_t seed) : random_(seed) {}

  bool Is(double probability) { return chance_(random_) < probability; }

  /// Half the kills fall in the first seconds, where start-up and the first downloads are.
  double KillMoment() { return Is(0.5) ? early_(random_) : any_(random_); }

  Acts ActsOf(const Shown& shown, bool last) {
    Acts acts{.signIn = Is(kSignInChance), .addChild = Is(kAddChildChance)};
    acts.holdEvents = Is(kHoldChance);
    if (last) return acts;
    const double at = chance_(random_);
    if (at < kAtClearChance) {
      acts.killAt = Moment::Cleared;
    } else if (at < kAtClearChance + kAtSignInChance) {
      if (acts.signIn && !shown.signedIn) acts.killAt = Moment::SignedIn;
    } else if (at < kAtClearChance + kAtSignInChance + kAtNewProfileChance) {
      if (acts.addChild) acts.killAt = Moment::NewProfile;
    }
    return acts;
  }

 private:
  std::mt19937_64 random_;
  std::uniform_real_distribution<double> early_{0.05, kEarlySeconds};
  std::uniform_real_distribution<double> any_{0.05, kLatestKillSeconds};
  std::uniform_real_distribution<double> chance_{0, 1};
};

/// What a start's reports told besides what it showed.
struct Told {
  bool checked = false;
  bool atTheMoment = false;
  std::string doing = "the start";
  std::string note;
  std::vector<std::string> failures;

  /// Takes the run's lines, handing what it showed to `shown`.
  Told(const std::vector<std::string>& lines, Shown& shown) {
    for (const std::string& line : lines) {
      if (line.starts_with("fail ")) {
        failures.push_back(line.substr(5));
      } else if (line == "checked") {
        checked = true;
      } else if (line == "at the moment") {
        atTheMoment = true;
      } else if (line.starts_with("note ")) {
        note = line.substr(5);
      } else if (line.starts_with("doing ")) {
        doing = line.substr(6);
      } else {
        shown.Take(line);
      }
    }
  }
};

/// One line on a start: what it did, how it ended and what had been shown by then.
void PrintStart(uint64_t round, const Acts& acts, std::optional<double> moment, const Told& told,
                const Shown& shown, bool repeated) {
  const std::string what =
      fmt::format("{}{}{}", acts.signIn ? ", signs in" : "", acts.addChild ? ", adds a child" : "",
                  acts.holdEvents ? ", holds the events" : "");
  std::string when = moment ? fmt::format("killed after {:.2f}s", *moment) : "quit";
  if (told.atTheMoment) {
    when = fmt::format("killed at {}", NameOf(acts.killAt));
  } else if (acts.killAt != Moment::None) {
    when += fmt::format(" before {}", NameOf(acts.killAt));
  }
  std::printf("start %llu%s: %s, in %s; shown %s%zu profiles, %zu clears, %zu events%s%s%s\n",
              static_cast<unsigned long long>(round), what.c_str(), when.c_str(),
              told.checked ? told.doing.c_str() : "the start before the check",
              shown.signedIn ? "signed in, " : "", shown.profiles[shown.signedIn].size(),
              shown.cleared.size(), shown.events, told.note.empty() ? "" : ", ", told.note.c_str(),
              repeated ? "; an event reached the service again" : "");
}

TEST_F(KillAtRandom, EveryNextStartKeepsWhatHadBeenShown) {
  const uint64_t kills = FromEnvironment("TESSLO_KILLS", kShortFormKills);
  const uint64_t seed = FromEnvironment(
      "TESSLO_KILL_SEED", kills == kShortFormKills ? kShortFormSeed : std::random_device{}());
  std::printf("kill seed %llu, %llu kills\n", static_cast<unsigned long long>(seed),
              static_cast<unsigned long long>(kills));
  Draws draws(seed);
  Shown shown;
  // Of the family's service, and of every family.
  size_t repeatedEvents = 0;
  uint64_t repeatingKills = 0;
  for (uint64_t round = 0; round <= kills; ++round) {
    const bool last = round == kills;
    std::optional<double> moment;
    if (!last) moment = draws.KillMoment();
    if (round == 0 || (!last && draws.Is(kFreshChance))) {
      // Also so that the intro and the downloads are killed again.
      const bool isOffline = draws.Is(kOfflineChance);
      NewFamily(isOffline);
      shown = {};
      repeatedEvents = 0;
      std::printf("start %llu is a new family's, in the %s edition\n",
                  static_cast<unsigned long long>(round), isOffline ? "partner" : "online");
    }
    const Acts acts = draws.ActsOf(shown, last);
    if (acts.killAt != Moment::None) moment = kLatestKillSeconds;
    Service().ClearFaults();
    const Told told(RunAndKill(shown, acts, moment), shown);
    for (const std::string& failure : told.failures) {
      ADD_FAILURE() << "seed " << seed << ", start " << round << ": " << failure;
    }
    // A start sends again what the kill before it had left in the queue.
    const size_t repeatedByNow = EventsKeptTwice(Service());
    const bool repeated = repeatedByNow > std::exchange(repeatedEvents, repeatedByNow);
    repeatingKills += repeated;
    PrintStart(round, acts, moment, told, shown, repeated);
    if (last) {
      EXPECT_TRUE(told.checked) << "seed " << seed
                                << ": the last start did not get through its checks";
    }
    if (HasFailure()) break;
  }
  std::printf("%llu of %llu kills left a learning event that reached the service twice\n",
              static_cast<unsigned long long>(repeatingKills),
              static_cast<unsigned long long>(kills));
  EXPECT_LE(repeatingKills, MostRepeatingKills(kills)) << "seed " << seed;
  // Quit in the runs; nothing of this process's own is left to end.
  app.reset();
}

}  // namespace
}  // namespace tesslo
