/// Ends each awaited step of a run in each of the ways a step can end before its time: a cancel on
/// the busy popup while the step's reply is held, a failure of its helper (a reply that is no JSON,
/// a download whose connection drops, a file write that fails), an in-process restart and an
/// orderly quit while it is held. The steps are those of a plain run of a road, each request and
/// write in its place among those of its kind: the online edition's start-up, the loading scene of
/// an exercise, the sign-in on the account page and the children's page; and the partner edition's
/// start-up and its sync screen, played to its finishing step.
///
/// After each end the app must give a screen that takes a tap within a few seconds of app time,
/// post no request a second time unless a person asked again (a restart, a box's answer or a later
/// start counts as asked), log no exception, and leave its files whole: a later start on the same
/// data gets to the topic screen without setting any file aside or logging an error.
///
/// The short form plays a handful of chosen cases. The long form plays every step of both roads
/// every way; processes that share it out share the list of steps, which the first one writes:
///
///     TESSLO_STEPS=all TESSLO_STEP_LIST=steps.txt TESSLO_STEP_SHARD=0/3 \
///         build/check/bin/tesslo-tests --gtest_filter='EveryStepEnds.EveryStepEveryWay'
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/net/http.h"
#include "engine/scene/scenes.h"
#include "engine/store/files.h"
#include "engine/ui/text.h"
#include "profiles/screens/profile_sync_ui.h"
#include "profiles/sync/data_sync.h"
#include "shell/app_manager.h"
#include "shell/loading_popup.h"
#include "shell/message_box_popup.h"
#include "tests/faults/first_day.h"
#include "tests/faults/run_steps.h"
#include "tests/support/child_run.h"
#include "tests/support/learning_events.h"
#include "tests/support/local_service.h"
#include "tests/support/number_lock.h"
#include "tests/support/temp_dir.h"
#include "tools/launcher/launcher_files.h"

namespace tesslo {
namespace {

/// A screen that takes a tap must come within this much app time after a step has ended.
constexpr double kTapWithinSeconds = 8;
/// After a restart the app boots again first.
constexpr double kTapAfterRestartSeconds = 10;
/// How long a late screen is waited for, to tell how late it came.
constexpr double kLateTapSeconds = 60;
/// How many boxes in a row are answered, to see where they lead.
constexpr int kBoxesAnswered = 3;
/// The busy popup offers its cancel after five seconds.
constexpr double kCancelWithinSeconds = 10;
/// How long the app is watched after the step ended, for a step that starts again by itself.
constexpr double kWatchSeconds = 15;
/// A later start gets to the topic screen within this much app time.
constexpr double kLaterStartSeconds = 120;
/// A run of the road or a later start that takes longer, by the wall clock, has stuck.
constexpr double kLongestRunSeconds = 600;
/// How long, by the wall clock, the service is given to hear the requests that the app has sent; a
/// request cut off before it left never arrives.
constexpr std::chrono::seconds kCatchUp(5);
constexpr int kThrowError = EIO;
constexpr const char* kNotJson = "<html><body>502 Bad Gateway</body></html>";
/// The busy popups' ways out, by name: the loading popup's first.
constexpr const char* kLoadingCancel = "LoadingPopup/Dialog/Panel/Cancel";
constexpr const char* kCancels[] = {kLoadingCancel, "ProfileSyncCheckingPopup/Dialog/Panel/Cancel"};

enum class Way { Cancel, Throw, Restart, Quit };
constexpr Way kWays[] = {Way::Cancel, Way::Throw, Way::Restart, Way::Quit};

std::string_view NameOf(Way way) {
  static constexpr std::string_view kNames[] = {"cancel", "throw", "restart", "quit"};
  return kNames[static_cast<int>(way)];
}

/// A run of the app from its first start, played up to its end, as a person would.
struct Road {
  std::string name;
  /// Laid over the settings.
  std::string config;
  /// Whether the launcher signs in and leaves its kids before the first start.
  bool launcher = false;
  std::function<void(Driver&)> play;
};

// The online edition: the start-up, the loading scene of the balloon pop, the sign-in on the
// account page and a new child on the children's page.

void PlayOnline(Driver& app) {
  app.Home(120);
  app.Open(FirstDay::kBalloonPop, 90);
  FirstDay day(app);
  day.SignIn();
  day.AddChild();
}

// The partner edition, signed in by the launcher: the start-up and the sync screen, with a
// choice for every kid, so that the finishing step runs.

/// Says yes to each question and OK to each box, until the sync is ready for the next choice.
void AnswerEverything(Driver& app) {
  app.WaitTappable("Pair/Yes");
  const bool answered = app.StepUntil([&] {
    if (app.CanTap("Pair/Yes")) app.Tap("Pair/Yes");
    if (app.CanTap("Single/Ok")) app.Tap("Single/Ok");
    return !app.CanTap("Pair/Yes") && !app.CanTap("Single/Ok") && !DataSync::IsRunning() &&
           !LoadingPopup::IsShowing();
  });
  if (!answered) throw DriveError("the sync did not take the next choice");
  app.Step(0.5);
}

/// Scrolls the list until the part of the kid's row can be tapped, and taps it.
void TapRow(Driver& app, const std::string& name, bool onDevice, const std::string& part) {
  const auto row = [&]() -> std::string {
    for (ProfileSyncItem* item : Scenes::FindAll<ProfileSyncItem>()) {
      const DataSync::SyncProfile& kid = item->Profile();
      if (kid.name == name && kid.isLocal == onDevice) return item->Owner().Path() + part;
    }
    throw DriveError("no row for " + name);
  };
  constexpr int kScrolls = 6;
  for (int tries = 0; tries < 2 * kScrolls && !app.CanTap(row()); ++tries) {
    // Down the list first, then back up.
    if (tries < kScrolls) app.Drag({640, 480}, {640, 300}, 0.3);
    if (tries >= kScrolls) app.Drag({640, 300}, {640, 480}, 0.3);
    app.Step(0.5);
  }
  app.Tap(row());
  app.Step(0.2);
}

void PlaySync(Driver& app) {
  app.Home(120);
  app.WaitAndTap("Profile");
  app.WaitAndTap("SettingsButton");
  PassNumberLock(app);
  app.WaitScene("Settings");
  app.WaitAndTap("Options");
  app.WaitScene("Settings_Options");
  app.WaitAndTap("option_profilesync/Open");
  app.WaitAndTap("Single/Ok");
  app.WaitScene("ProfileSync");
  app.Step(0.5);
  TapRow(app, "Ana", true, "/Star");
  app.Tap("Merge");
  AnswerEverything(app);
  for (const char* name : {"Kasun", "Lila", "Ravi"}) TapRow(app, name, true, "/Select");
  app.Tap("Keep");
  AnswerEverything(app);
  TapRow(app, "Kasun", false, "/Select");
  TapRow(app, "Ravi", false, "/Select");
  app.Tap("Delete");
  AnswerEverything(app);
  app.WaitText("Your profiles are now the same on this tablet and in the launcher.", 60);
}

const Road kRoads[] = {
    {.name = "Online", .play = PlayOnline},
    {.name = "Sync",
     .config = R"({"edition": "Durnwick", "embedded": true, "optionRows": {"profileSync": true}})",
     .launcher = true,
     .play = PlaySync},
};

const Road& RoadNamed(const std::string& name) {
  const auto* road = std::ranges::find(kRoads, name, &Road::name);
  if (road == std::end(kRoads)) throw std::invalid_argument("no road " + name);
  return *road;
}

struct Case {
  std::string road;
  Way way;
  Target target;
};

std::string Describe(const Case& step) {
  return fmt::format("{}: {} at {} #{}", step.road, NameOf(step.way), step.target.key,
                     step.target.occurrence + 1);
}

/// A write can fail, or the app can be restarted or quit in the frame that made it; only a
/// request is awaited behind a popup.
bool Fits(Way way, const Target& target) { return way != Way::Cancel || !IsWrite(target); }

/// What the service does to the step's request. A held reply for every way but a failure.
server::Fault FaultFor(const Case& step) {
  server::Fault fault = FaultAt(step.target);
  if (step.way != Way::Throw) {
    fault.hang = true;
  } else if (IsPost(step.target)) {
    fault.reply = kNotJson;
  } else {
    fault.cut = true;
  }
  return fault;
}

/// Whether a person could tap something other than the loading popup's way out, with no scene on
/// its way. What a popup covers takes no tap. The sync's checking popup is a screen of its own,
/// whose cancel leads back to the options.
bool TakesATap() {
  if (Scenes::IsPending()) return false;
  return std::ranges::any_of(SeeObjects(), [](const SeenObject& seen) {
    return seen.tappable && !seen.path.ends_with(kLoadingCancel);
  });
}

/// Opens a line of the list that tells a road's own repeat.
constexpr std::string_view kAgain = "again";

/// Unwinds the road from the frame in which its step has ended.
struct Struck {};

/// A device of a new family, with a service of its own.
class Family {
 public:
  explicit Family(const Road& road) : road_(road) {
    Files::Replace(DataDir() + "/device.json",
                   R"({"language":"en","id":"device-1","batteryLevel":1})");
    if (!road.config.empty()) Files::Replace(folder_ / "config.json", road.config);
    if (road.launcher) launcher::WriteLauncherFiles({.dataDir = DataDir()});
  }

  std::string DataDir() const { return folder_ / "data"; }
  LocalService& Service() { return service_; }
  const Road& TheRoad() const { return road_; }
  LaunchArguments Arguments() const {
    return {.dataDir = DataDir(),
            .service = service_.BaseUrl(),
            .config = road_.config.empty() ? "" : (folder_ / "config.json").string()};
  }
  /// Where the service's list of requests stands now.
  size_t RequestCount() const { return service_.Requests().size(); }
  /// Where it stands once the service has heard every request that the app has sent: a place at
  /// which a person asked again. A request on the wire reaches the service a moment after the frame
  /// that sent it, and would else count as asked for by what comes next.
  size_t AskedAt() const {
    const auto end = std::chrono::steady_clock::now() + kCatchUp;
    while (RequestCount() < size_t(Http::SentCount()) && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return RequestCount();
  }

 private:
  TempDir folder_;
  LocalService service_;
  const Road& road_;
};

/// Reports each exception that the app logs while it lives.
class ExceptionReports {
 public:
  explicit ExceptionReports(const Reports& reports)
      : listener_(Log::Messages().Add([&reports](const LogMessage& message) {
          if (message.level == LogLevel::Exception)
            reports.Send(fmt::format("exception {}: {}", message.origin, message.text));
        })) {}
  ExceptionReports(const ExceptionReports&) = delete;
  ~ExceptionReports() { Log::Messages().Remove(listener_); }

 private:
  ListenerId listener_;
};

/// Until a screen takes a tap, which must come `within` that much app time. A box must lead on to
/// such a screen too once it is answered, which `asks` first: its OK may ask again.
void AwaitATap(Driver& app, double within, const std::function<void()>& asks,
               const Reports& reports) {
  for (int boxes = 0;; ++boxes) {
    int frames = 0;
    const auto counted = [&] { return TakesATap() || (++frames, false); };
    if (!app.StepUntil(counted, within)) {
      std::vector<std::string> scenes;
      for (const Scene* scene : Scenes::Loaded()) scenes.push_back(scene->Name());
      const bool came = app.StepUntil(counted, kLateTapSeconds);
      const double after = frames * Driver::kFrameTime;
      reports.Send(fmt::format("stuck no screen took a tap within {:.0f}s{} ({}); scenes: {}",
                               within, boxes > 0 ? " after a box" : "",
                               came ? fmt::format("one came after {:.1f}s", after)
                                    : fmt::format("none in {:.0f}s", within + kLateTapSeconds),
                               Join(scenes, ", ")));
      return;
    }
    if (boxes == kBoxesAnswered || !MessageBoxPopup::IsShowing()) return;
    const char* answer = app.CanTap("Single/Ok") ? "Single/Ok" : "Pair/Yes";
    if (!app.CanTap(answer)) return;
    const auto* box = Scenes::Find<MessageBoxPopup>();
    if (box && box->messageText) reports.Send("box " + box->messageText->text);
    asks();
    app.Tap(answer);
    app.Step(Driver::kFrameTime);
  }
}

/// Plays the road, telling each write as it comes and, with a case, ends its step that way.
void PlayRoad(Family& family, const std::optional<Case>& step, const Reports& reports) {
  std::map<std::string, int> writes;
  bool wroteIt = false;
  const std::string dataDir = family.DataDir() + "/";
  Files::Watch([&](const std::string& path) {
    const std::string key = WriteKeyOf(path, dataDir);
    const int occurrence = writes[key]++;
    reports.Send(key);
    if (!step || step->target.key != key || step->target.occurrence != occurrence) return 0;
    wroteIt = true;
    return step->way == Way::Throw ? kThrowError : 0;
  });
  const ExceptionReports exceptions(reports);
  auto app = std::make_unique<Driver>(family.Arguments());
  const auto hasEnded = [&] {
    if (IsWrite(step->target)) return wroteIt;
    return CountOf(family.Service().Requests(), step->target.key) > step->target.occurrence;
  };
  bool isOver = false;
  int taps = 0;
  app->AfterEachFrame([&] {
    // A tap of the road's is a person's wish: what it starts is asked for.
    if (app->TapCount() != taps) {
      taps = app->TapCount();
      reports.Send(fmt::format("asked {}", family.AskedAt()));
    }
    if (!step || isOver || !hasEnded()) return;
    isOver = true;
    reports.Send(fmt::format("struck {}", family.RequestCount()));
    throw Struck();
  });
  try {
    family.TheRoad().play(*app);
    reports.Send("road done");
  } catch (const Struck&) {
  }
  app->AfterEachFrame({});
  Files::Watch({});
  if (!step || !isOver) return;
  switch (step->way) {
    case Way::Cancel: {
      const auto cancel = [&]() -> const char* {
        for (const char* name : kCancels) {
          if (app->CanTap(name)) return name;
        }
        return nullptr;
      };
      if (!app->StepUntil([&] { return cancel() != nullptr; }, kCancelWithinSeconds)) {
        reports.Send("no popup");
        return;
      }
      app->Tap(cancel());
      break;
    }
    case Way::Throw: break;
    case Way::Restart:
      reports.Send(fmt::format("asked {}", family.AskedAt()));
      AppManager::Restart();
      break;
    case Way::Quit:
      app->TakeErrors();
      app.reset();
      family.Service().ClearFaults();
      reports.Send("quit");
      return;
  }
  // The held reply comes now, to a step that has ended.
  family.Service().ClearFaults();
  AwaitATap(
      *app, step->way == Way::Restart ? kTapAfterRestartSeconds : kTapWithinSeconds,
      [&] { reports.Send(fmt::format("asked {}", family.AskedAt())); }, reports);
  app->Step(kWatchSeconds);
  app->TakeErrors();
}

/// Starts again on what the run left, to the topic screen, and tells what was set aside.
void StartAgain(Family& family, const Reports& reports) {
  reports.Send(fmt::format("asked {}", family.AskedAt()));
  const ExceptionReports exceptions(reports);
  Driver app(family.Arguments());
  try {
    app.Home(kLaterStartSeconds);
    app.Step(1);
  } catch (const DriveError& error) {
    reports.Send(std::string("later no topic screen: ") + error.what());
  }
  for (const std::string& error : app.TakeErrors()) reports.Send("later error " + error);
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator entry(family.DataDir(), error), end;
       !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename();
    if (name.ends_with(".damaged") || name.starts_with(".partial-")) {
      reports.Send("later aside " + entry->path().string().substr(family.DataDir().size() + 1));
    }
  }
}

/// Whether the request posts a learning event. The queue sends an event again until the service
/// has taken it, so for events what counts is that the service keeps none twice.
bool IsLearningEvent(const std::string& requestLine) {
  return requestLine.find("/datacollection/") != std::string::npos;
}

/// How often one ask of a plain run of the road sends the same request, by its key, where that is
/// more than once: the sync's start reads the server's list for the journal and again for the
/// comparison, both from one tap.
using OwnRepeats = std::map<std::string, int>;

/// Calls `each` with every request of the service's list, its key and what it asked (a post's
/// body, a download's path), and whether a person asked again just before it.
void ForEachRequest(
    const LocalService& service, const std::vector<size_t>& asked,
    const std::function<void(size_t, const std::string&, const std::string&, bool)>& each) {
  const std::vector<std::string> requests = service.Requests();
  const std::vector<std::string> bodies = service.Journal();
  size_t post = 0;
  for (size_t i = 0; i < requests.size(); ++i) {
    const std::string key = KeyOf(requests[i]);
    const bool isPost = key.starts_with("POST ");
    const std::string what = isPost && post < bodies.size() ? bodies[post] : key;
    post += isPost;
    if (!IsLearningEvent(requests[i])) each(i, key, what, std::ranges::count(asked, i) > 0);
  }
}

/// The requests that came again with nothing between that asked for them: each request of the
/// service's list from `from` on, compared by what it asked with those before it since the last
/// place at which a person asked again, beyond what the road itself sends for one ask.
std::vector<std::string> Repeats(const LocalService& service, size_t from,
                                 const std::vector<size_t>& asked, const OwnRepeats& own) {
  std::vector<std::string> repeats;
  std::map<std::string, int> since;
  ForEachRequest(service, asked,
                 [&](size_t i, const std::string& key, const std::string& what, bool isAsked) {
                   if (i < from) return;
                   if (isAsked) since.clear();
                   const auto allowed = own.find(key);
                   if (since[what]++ == (allowed == own.end() ? 1 : allowed->second)) {
                     repeats.push_back(key);
                   }
                 });
  return repeats;
}

/// The most copies of one request that a plain run sent for one ask, by key, where more than one.
OwnRepeats OwnRepeatsOf(const LocalService& service, const std::vector<size_t>& asked) {
  OwnRepeats own;
  std::map<std::string, int> since;
  ForEachRequest(service, asked,
                 [&](size_t, const std::string& key, const std::string& what, bool isAsked) {
                   if (isAsked) since.clear();
                   const int copies = ++since[what];
                   if (copies > 1) own[key] = std::max(own[key], copies);
                 });
  return own;
}

/// The requests from the step on, as their types or the ends of their paths, with a bar where a
/// person asked again, so that a repeat shows where it came from.
std::string Trail(const LocalService& service, size_t from, const std::vector<size_t>& asked) {
  const std::vector<std::string> requests = service.Requests();
  std::string trail = "the requests from the step on:";
  for (size_t i = from; i < requests.size(); ++i) {
    const std::string key = KeyOf(requests[i]);
    if (std::ranges::count(asked, i) > 0) trail += " |";
    trail += " " + key.substr(key.find_last_of(" /") + 1);
  }
  return trail;
}

/// Plays one case and gives what went wrong; nothing when the step did not fit.
std::vector<std::string> Check(const Case& step, const OwnRepeats& own, bool* fits = nullptr) {
  Family family(RoadNamed(step.road));
  if (!IsWrite(step.target)) family.Service().AddFault(FaultFor(step));
  const Told played = RunTelling([&](const Reports& reports) { PlayRoad(family, step, reports); },
                                 kLongestRunSeconds);
  std::vector<std::string> problems;
  if (fits) *fits = !played.Has("no popup");
  if (played.Has("no popup")) return problems;
  if (!played.hasEnded) problems.push_back("the run crashed or was killed");
  if (played.Has("road done")) problems.push_back("the step never came");
  for (const std::string& why : played.Of("stuck")) problems.push_back("stuck: " + why);
  for (const std::string& line : played.Of("exception")) problems.push_back("exception " + line);
  family.Service().ClearFaults();
  const Told again =
      RunTelling([&](const Reports& reports) { StartAgain(family, reports); }, kLongestRunSeconds);
  if (!again.hasEnded) problems.push_back("the later start crashed or was killed");
  for (const std::string& line : again.Of("later")) problems.push_back("a later start: " + line);
  for (const std::string& line : again.Of("exception")) {
    problems.push_back("a later start: exception " + line);
  }
  if (const size_t twice = EventsKeptTwice(family.Service()); twice > 0) {
    problems.push_back(fmt::format("the service kept {} learning events twice", twice));
  }
  const std::vector<std::string> struck = played.Of("struck");
  if (!struck.empty()) {
    // The struck request is the last of its kind before the strike was seen.
    size_t from = std::stoul(struck.front());
    if (!IsWrite(step.target)) {
      const std::vector<std::string> requests = family.Service().Requests();
      for (size_t i = 0, seen = 0; i < requests.size(); ++i) {
        if (KeyOf(requests[i]) == step.target.key && seen++ == size_t(step.target.occurrence)) {
          from = i;
        }
      }
    }
    std::vector<size_t> asked;
    for (const std::string& line : played.Of("asked")) asked.push_back(std::stoul(line));
    for (const std::string& line : again.Of("asked")) asked.push_back(std::stoul(line));
    const std::vector<std::string> repeats = Repeats(family.Service(), from, asked, own);
    for (const std::string& key : repeats) problems.push_back(key + " sent again unasked");
    if (!repeats.empty()) problems.push_back(Trail(family.Service(), from, asked));
  }
  if (!problems.empty() && !played.Of("box").empty()) {
    problems.push_back("boxes answered: " + Join(played.Of("box"), " / "));
  }
  return problems;
}

/// The requests and writes of a plain run of the road, one a line, and the road's own repeats,
/// each a line "again KEY COPIES".
std::string StepsOf(const Road& road) {
  Family family(road);
  const Told played = RunTelling(
      [&](const Reports& reports) { PlayRoad(family, std::nullopt, reports); }, kLongestRunSeconds);
  if (!played.Has("road done")) {
    throw std::runtime_error(
        fmt::format("the plain run of {} did not end: {}", road.name, Join(played.lines, "\n")));
  }
  std::string text = WriteTargets(Recorded(family.Service().Requests(), WritesIn(played.lines)));
  std::vector<size_t> asked;
  for (const std::string& line : played.Of("asked")) asked.push_back(std::stoul(line));
  for (const auto& [key, copies] : OwnRepeatsOf(family.Service(), asked)) {
    text += fmt::format("{} {} {}\n", kAgain, key, copies);
  }
  return text;
}

/// The short form: a handful of steps where an end before its time matters most. Those marked
/// are known to fail on faults that are being mended; they are left out until then, unless
/// TESSLO_STEPS_BEING_MENDED is set.
struct ShortCase {
  Case step;
  bool isBeingMended = false;
};

constexpr const char* kFiles = "Android/data/com.trelvo.wendlecast.wuzztesslostem/files/";
/// The sync keeps the account's play data in a folder named by the launcher's session.
constexpr const char* kSessionFolder =
    "f2a2420963d7fe59b8f34cceac5edabc356532a53773edcc370bf950e522452b";

const ShortCase kShortForm[] = {
    // The sign-in, cancelled while its answer is held.
    {{"Online", Way::Cancel, {.key = "POST 3201"}}},
    // The version check of the start-up answers with no JSON.
    {{"Online", Way::Throw, {.key = "POST 1105"}}},
    // The balloon pop's bundle cannot be stored.
    {{"Online",
      Way::Throw,
      {.key = "WRITE " + std::string(kFiles) + "AssetData/BalloonPop_Scenes/BalloonPop_Scenes"}}},
    // A quit while the sign-in's answer is held.
    {{"Online", Way::Quit, {.key = "POST 3201"}}},
    // A kid kept on the sync screen, cancelled while the service holds the new profile.
    {{"Sync", Way::Cancel, {.key = "POST 1301"}}},
    // A quit during the sync's finishing step.
    {{"Sync", Way::Quit, {.key = "POST 2215"}}},
    // The sync's finishing step, cancelled.
    {{"Sync", Way::Cancel, {.key = "POST 2215"}}},
    // A restart while the start-up's manifest, then its file list, is on its way: the next boot
    // starts the content again, and the old run sends nothing more.
    {{"Online", Way::Restart, {.key = "GET /content/Android/Android"}}},
    {{"Online", Way::Restart, {.key = "GET /content/Android/fileInfo"}}},
    // Without the file list the download prompt asks for the sizes, and the download no more.
    {{"Sync", Way::Throw, {.key = "GET /content/Android/fileInfo"}}},
    // A restart while the balloon pop's bundle is on its way.
    {{"Online", Way::Restart, {.key = "GET /content/Android/balloonpop_scenes"}}},
    // A restart once signed in, while the new child's answer is held.
    {{"Online", Way::Restart, {.key = "POST 1319"}}},
    // A restart and a quit while the first learning event is on its way: the service keeps it
    // once.
    {{"Online", Way::Restart, {.key = "WRITE " + std::string(kFiles) + "datacollection.data"}}},
    {{"Online", Way::Quit, {.key = "WRITE " + std::string(kFiles) + "datacollection.data"}}},
    // The sync's cache of the account's play data cannot be stored.
    {{"Sync",
      Way::Throw,
      {.key =
           "WRITE " + std::string(kFiles) + "Vesk/UserData//" + kSessionFolder + "//Chimsy.data"}}},
};

void PrintTo(const ShortCase& chosen, std::ostream* out) { *out << Describe(chosen.step); }

class EveryStepEnds : public testing::Test {};

class EveryStepEndsShort : public EveryStepEnds, public testing::WithParamInterface<ShortCase> {};

TEST_P(EveryStepEndsShort, OnceWithATappableScreenAndWholeFiles) {
  const Case& step = GetParam().step;
  bool fits = true;
  EXPECT_THAT(Check(step, {}, &fits), testing::IsEmpty()) << Describe(step);
  EXPECT_TRUE(fits) << Describe(step) << ": no busy popup offered its cancel";
}

std::vector<ShortCase> ShortForm() {
  std::vector<ShortCase> cases(std::begin(kShortForm), std::end(kShortForm));
  if (!std::getenv("TESSLO_STEPS_BEING_MENDED")) std::erase_if(cases, &ShortCase::isBeingMended);
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Steps, EveryStepEndsShort, testing::ValuesIn(ShortForm()),
                         [](const testing::TestParamInfo<ShortCase>& info) {
                           const Case& step = info.param.step;
                           const std::string& key = step.target.key;
                           std::string name = fmt::format(
                               "{}_{}_{}_{}", step.road, NameOf(step.way),
                               key.substr(key.find_last_of(" /") + 1), step.target.occurrence + 1);
                           std::ranges::replace_if(
                               name, [](char c) { return !std::isalnum(c); }, '_');
                           return name;
                         });

TEST_F(EveryStepEnds, EveryStepEveryWay) {
  const ListedLongForm longForm("TESSLO_STEP");
  // A road's steps follow a line with its name.
  const std::string list = longForm.List([] {
    std::string text;
    for (const Road& road : kRoads) text += "road " + road.name + "\n" + StepsOf(road);
    return text;
  });
  std::printf("%s", list.c_str());
  std::map<std::string, std::vector<Target>> steps;
  std::map<std::string, OwnRepeats> own;
  std::map<std::string, std::string> lines;
  std::string road;
  for (const std::string& line : Split(list, '\n')) {
    if (line.starts_with("road ")) {
      road = line.substr(5);
    } else if (line.starts_with(kAgain)) {
      const size_t copies = line.rfind(' ');
      own[road][line.substr(kAgain.size() + 1, copies - kAgain.size() - 1)] =
          std::stoi(line.substr(copies + 1));
    } else {
      lines[road] += line + "\n";
    }
  }
  for (const auto& [name, text] : lines) steps[name] = ReadTargets(text);
  // Else the short form's cases would wait for steps that no longer come.
  for (const ShortCase& chosen : kShortForm) {
    const Target& target = chosen.step.target;
    EXPECT_TRUE(std::ranges::any_of(steps[chosen.step.road],
                                    [&](const Target& step) {
                                      return step.key == target.key &&
                                             step.occurrence == target.occurrence;
                                    }))
        << Describe(chosen.step) << " is not in the road";
  }
  if (!longForm.IsOn()) return;
  // The first of each kind of step comes first, so that a run cut short has met them.
  std::vector<Case> cases;
  for (const bool isFirst : {true, false}) {
    for (const auto& [road, targets] : steps) {
      for (const Target& target : targets) {
        if ((target.occurrence == 0) != isFirst) continue;
        for (const Way way : kWays) {
          if (Fits(way, target)) cases.push_back({road, way, target});
        }
      }
    }
  }
  std::printf("%zu cases\n", cases.size());
  for (const size_t i : longForm.Mine(cases.size())) {
    bool fits = true;
    const std::vector<std::string> problems = Check(cases[i], own[cases[i].road], &fits);
    std::printf("%zu/%zu %s: %s\n", i + 1, cases.size(), Describe(cases[i]).c_str(),
                !fits              ? "no busy popup to cancel"
                : problems.empty() ? "fine"
                                   : Join(problems, "; ").c_str());
    std::fflush(stdout);
    EXPECT_THAT(problems, testing::IsEmpty()) << Describe(cases[i]);
  }
}

}  // namespace
}  // namespace tesslo
