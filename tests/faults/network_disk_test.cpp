/// Plays a new family's first day (tests/faults/first_day.h) with one fault at one of its requests
/// or file writes, and checks that the app tells of it in a box of its own words or tries again
/// quietly, that it neither crashes nor sticks, and that once the fault is over the day gets to its
/// end with nothing lost: the children, the cleared balloon pop and the learning events, also in a
/// later start. A fault strikes once. The service is down from a request for a while, slow past
/// the client's patience or just within it, hangs, or answers with bytes that are no JSON or with
/// JSON of the wrong shape; the disk is full at one write.
///
/// The short form plays a few chosen faults, one of each kind, and a day without faults to see that
/// each of them is in it. The long form then plays the day once for each request and write of that
/// day and each kind; processes that share it out share the list of the day's requests and writes:
///
///     TESSLO_FAULTS=all TESSLO_FAULT_LIST=faults.txt TESSLO_FAULT_SHARD=0/4 \
///         build/check/bin/tesslo-tests --gtest_filter='NetworkAndDisk.EveryRequestAndWrite'
///
/// TESSLO_FAULT_CASES picks faults by the numbers that the long form prints, as in "12,101-407",
/// to replay one or to go on where a run stopped.
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <map>
#include <regex>

#include "content/masterdata/tables/app_tables.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/store/files.h"
#include "profiles/profile_manager.h"
#include "tests/faults/first_day.h"
#include "tests/faults/run_steps.h"
#include "tests/support/child_run.h"
#include "tests/support/learning_events.h"
#include "tests/support/local_service.h"
#include "tests/support/temp_dir.h"
#include "tools/service/operations.h"

namespace tesslo {
namespace {

using server::Fault;
using Clock = std::chrono::steady_clock;

enum class Kind { Down, SlowPastPatience, SlowWithinPatience, Hang, NotJson, WrongShape, DiskFull };
constexpr Kind kRequestKinds[] = {Kind::Down, Kind::SlowPastPatience, Kind::SlowWithinPatience,
                                  Kind::Hang, Kind::NotJson,          Kind::WrongShape};

std::string_view NameOf(Kind kind) {
  static constexpr std::string_view kNames[] = {"down",
                                                "slow past patience",
                                                "slow within patience",
                                                "hanging",
                                                "no JSON",
                                                "JSON of the wrong shape",
                                                "disk full"};
  return kNames[static_cast<int>(kind)];
}

/// A post waits this long for its answer, a download for its next bytes.
constexpr int kPostPatienceMs = 10'000;
constexpr int kDownloadPatienceMs = 60'000;
/// Past the patience even when the app's frames run behind the wall clock.
constexpr double kPastPatience = 1.4;
constexpr int kWithinPatienceMs = 1'500;
/// How long the service stays down, by the wall clock.
constexpr double kDownSeconds = 15;
/// How often the service is started again before that counts as a failure of the test itself.
constexpr int kMostRestarts = 20;
/// A day that takes longer has stuck.
constexpr double kLongestDaySeconds = 900;
constexpr const char* kNotJson = "<html><body>502 Bad Gateway</body></html>";

struct Case {
  Kind kind;
  Target target;
};

std::string Describe(const Case& fault) {
  return fmt::format("{} at {} #{}", NameOf(fault.kind), fault.target.key,
                     fault.target.occurrence + 1);
}

Fault FaultFor(const Case& fault) {
  Fault order = FaultAt(fault.target);
  const int patience = IsPost(fault.target) ? kPostPatienceMs : kDownloadPatienceMs;
  switch (fault.kind) {
    case Kind::Down:
    case Kind::Hang: order.hang = true; break;
    case Kind::SlowPastPatience: order.delayMs = static_cast<int>(patience * kPastPatience); break;
    case Kind::SlowWithinPatience: order.delayMs = patience - kWithinPatienceMs; break;
    case Kind::NotJson: order.reply = kNotJson; break;
    case Kind::WrongShape: order.reshape = true; break;
    case Kind::DiskFull: break;
  }
  return order;
}

/// Whether `shown` is `text` with its blanks ("{0}", "{1}") filled in.
bool Fills(const std::string& text, const std::string& shown) {
  static const std::regex kBlank(R"(\{\d\})");
  static const std::regex kSpecial(R"([\\^$.|?*+()\[\]{}])");
  const auto escaped = [](const std::string& fixed) {
    return std::regex_replace(fixed, kSpecial, R"(\$&)");
  };
  std::string pattern;
  auto at = text.cbegin();
  for (std::sregex_iterator blank(text.begin(), text.end(), kBlank), end; blank != end; ++blank) {
    pattern += escaped(std::string(at, (*blank)[0].first)) + R"([\s\S]*)";
    at = (*blank)[0].second;
  }
  pattern += escaped(std::string(at, text.cend()));
  return std::regex_match(shown, std::regex(pattern));
}

/// Whether a box's text is one of the English texts of the app's own table or of the master
/// data's, rather than something that came from outside or from an exception.
bool IsTableText(const std::string& shown) {
  std::vector<std::string> texts;
  if (const auto table = Assets::Load<TextAsset>("Table/UI_LOCAL_MSG")) {
    for (const std::string& line : Split(ReplaceAll(table->bytes, "\r", ""), '\n')) {
      // The key, then Korean, then English.
      const std::vector<std::string> cells = Split(line, '\t');
      if (cells.size() > 2) texts.push_back(cells[2]);
    }
  }
  for (const MasterInfoUIText& row : MasterTableUIText::GetDic()) texts.push_back(row.EnUs);
  return std::ranges::any_of(
      texts, [&](const std::string& text) { return Fills(ReplaceAll(text, "\\n", "\n"), shown); });
}

class NetworkAndDisk : public testing::Test {
 protected:
  /// A fresh device and service for each day.
  struct Day {
    TempDir folder;
    LocalService service;
    std::string DataDir() const { return folder / "data"; }
  };

  LaunchArguments ArgumentsFor(const Day& day) const {
    return {.dataDir = day.DataDir(), .service = day.service.BaseUrl()};
  }

  /// Plays the day in a process of its own, with the fault if there is one.
  Told PlayDay(Day& day, const std::optional<Case>& fault) {
    Files::Replace(day.DataDir() + "/device.json", R"({"language":"en","id":"device-1"})");
    if (fault && fault->kind != Kind::DiskFull) day.service.AddFault(FaultFor(*fault));
    return InChild(day, [&](const Reports& reports) { Play(day, fault, reports); });
  }

  /// Starts again on what the day left, and tells what it shows.
  Told StartAgain(Day& day) {
    return InChild(day, [&](const Reports& reports) {
      Driver app(ArgumentsFor(day), seed_);
      app.Home(120);
      const bool kept = app.StepUntil(
          [] { return FirstDay::ShowsEveryChild() && FirstDay::ShowsTheClear(); }, 60);
      int newChildren = 0;
      for (const ProfilePtr& profile : ProfileManager::Instance()->GetList()) {
        reports.Send("child " + profile->name());
        newChildren += profile->name() == FirstDay::kNewChild;
      }
      if (!FirstDay::ShowsTheClear()) reports.Send("lost the clear of the balloon pop");
      if (!kept && !FirstDay::ShowsEveryChild()) reports.Send("lost a child");
      if (newChildren > 1) reports.Send(fmt::format("lost {} made twice", FirstDay::kNewChild));
      app.TakeErrors();
    });
  }

  /// Checks one whole day with the fault, and gives what went wrong.
  std::vector<std::string> Check(const Case& fault) {
    Day day;
    const Told played = PlayDay(day, fault);
    for (const std::string& box : played.Of("box")) std::printf("  box: %s\n", box.c_str());
    for (const std::string& setback : played.Of("setback")) {
      std::printf("  tried again, %s\n", setback.c_str());
    }
    std::vector<std::string> problems;
    if (!played.hasEnded) problems.push_back("the run crashed or was killed");
    for (const std::string& step : played.Of("stuck")) problems.push_back("stuck at " + step);
    for (const std::string& box : played.Of("raw")) problems.push_back("a box said: " + box);
    for (const std::string& line : played.Of("exception"))
      problems.push_back("an exception: " + line);
    if (!problems.empty()) return problems;
    day.service.ClearFaults();
    const std::vector<std::string> journal = day.service.Journal();
    std::set<int64_t> results;
    for (const Json& event : LearningEvents::Results(LearningEvents::Of(journal))) {
      results.insert(event["contentsMid"].get<int64_t>());
    }
    for (const int64_t content : {FirstDay::kBalloonPop, FirstDay::kDuckStory}) {
      if (!results.contains(content))
        problems.push_back(fmt::format("the result of {} never reached the service", content));
    }
    // Told after the results, so that a day whose requests came fewer times still shows whether
    // anything of it was lost.
    if (!HasStruck(day, fault, played)) {
      problems.push_back(fault.kind == Kind::DiskFull
                             ? "the fault never struck"
                             : fmt::format("the fault never struck ({} came {} times; the learning "
                                           "events that reached the service: {})",
                                           fault.target.key, CountOf(day, fault.target.key),
                                           EventCounts(journal)));
      return problems;
    }
    const Told again = StartAgain(day);
    if (!again.hasEnded) problems.push_back("the later start crashed or was killed");
    for (const std::string& why : again.Of("stuck")) problems.push_back("a later start: " + why);
    for (const std::string& line : again.Of("lost")) problems.push_back("lost " + line);
    return problems;
  }

  uint64_t seed_ = 1;

 private:
  static bool HasStruck(const Day& day, const Case& fault, const Told& played) {
    if (fault.kind == Kind::DiskFull) return std::ranges::count(played.lines, "struck") > 0;
    return CountOf(day, fault.target.key) > fault.target.occurrence;
  }

  /// Each learning event's name with how often it was posted, as in "Touch 12, Result 2".
  static std::string EventCounts(const std::vector<std::string>& journal) {
    std::map<std::string, int> counts;
    for (const Json& event : LearningEvents::Of(journal)) ++counts[Name(event)];
    std::vector<std::string> named;
    named.reserve(counts.size());
    for (const auto& [name, count] : counts) named.push_back(fmt::format("{} {}", name, count));
    return Join(named, ", ");
  }

  /// How many of the day's requests so far were of `key`.
  static int64_t CountOf(const Day& day, const std::string& key) {
    return tesslo::CountOf(day.service.Requests(), key);
  }

  /// Plays the day, reporting the boxes, the setbacks, the writes and how it ended.
  void Play(Day& day, const std::optional<Case>& fault, const Reports& reports) {
    std::map<std::string, int> writes;
    const std::string dataDir = day.DataDir() + "/";
    Files::Watch([&](const std::string& path) {
      const std::string key = WriteKeyOf(path, dataDir);
      const int occurrence = writes[key]++;
      reports.Send(key);
      const bool strikes = fault && fault->kind == Kind::DiskFull && fault->target.key == key &&
                           fault->target.occurrence == occurrence;
      if (strikes) reports.Send("struck");
      return strikes ? ENOSPC : 0;
    });
    const auto listener = Log::Messages().Add([&](const LogMessage& message) {
      if (message.level == LogLevel::Exception)
        reports.Send(fmt::format("exception {}: {}", message.origin, message.text));
    });
    Driver app(ArgumentsFor(day), seed_);
    FirstDay firstDay(app);
    if (const char* shots = std::getenv("TESSLO_SHOTS"); shots && fault) {
      std::string name = Describe(*fault);
      std::ranges::replace_if(name, [](char c) { return !std::isalnum(c); }, '-');
      firstDay.PictureBoxesAs(fmt::format("{}/{}", shots, name));
    }
    bool isDown = false;
    app.AfterEachFrame([&] {
      firstDay.Watch();
      if (!fault || fault->kind != Kind::Down || isDown) return;
      // Down from the moment the struck request arrives: the test takes the service away.
      int seen = 0;
      for (const std::string& line : day.service.Requests()) {
        if (KeyOf(line) == fault->target.key) ++seen;
      }
      if (seen > fault->target.occurrence) {
        isDown = true;
        reports.Send("down");
      }
    });
    const std::optional<std::string> stuck = firstDay.Play();
    app.AfterEachFrame({});
    for (const std::string& box : firstDay.Boxes()) {
      reports.Send((IsTableText(box) ? "box " : "raw ") + box);
    }
    for (const std::string& setback : firstDay.Setbacks()) reports.Send("setback " + setback);
    // Else a box with anything in it would pass.
    if (!IsTableText(kNotJson) && !IsTableText(std::string(kDiskFull))) {
      reports.Send("tells raw texts apart");
    }
    reports.Send(stuck ? "stuck " + *stuck : "done");
    app.TakeErrors();
    Files::Watch({});
    Log::Messages().Remove(listener);
  }

  /// Runs `run` in a process of its own and gathers its reports. Takes the service down and brings
  /// it back when the run asks. A run that outlasts its time is killed.
  Told InChild(Day& day, const std::function<void(const Reports&)>& run) {
    std::optional<Clock::time_point> backUp;
    int restarts = 0;
    const auto takeDown = [&](const std::string& line) {
      if (line != "down") return true;
      day.service.Kill();
      backUp = Clock::now() + std::chrono::seconds(static_cast<int>(kDownSeconds));
      return false;
    };
    const auto bringBack = [&] {
      if (!backUp || Clock::now() < *backUp) return true;
      // While the service was away the app's own connections to its port may have been given
      // that port as theirs; it is free again once they fail.
      try {
        day.service.Start();
        backUp.reset();
      } catch (const std::exception&) {
        // Without its service the run can only stick; it ends like one that did.
        if (++restarts == kMostRestarts) return false;
        backUp = Clock::now() + std::chrono::seconds(1);
      }
      return true;
    };
    Told told = RunTelling(run, kLongestDaySeconds, {.onLine = takeDown, .onTick = bringBack});
    if (backUp) day.service.Start();
    return told;
  }
};

constexpr const char* kFiles = "Android/data/com.trelvo.wendlecast.wuzztesslostem/files/";

/// The short form: each kind once, at requests and writes where it matters most.
const Case kShortForm[] = {
    // The sign-in's answer lost on its way back.
    {Kind::Hang, {.key = "POST 3201"}},
    // The clear of the balloon pop, taken by the service after the app gave up on it.
    {Kind::SlowPastPatience, {.key = "POST 2613"}},
    {Kind::SlowWithinPatience, {.key = "POST 1319"}},
    // The first learning event meets a service that has gone.
    {Kind::Down, {.key = "POST 5501"}},
    {Kind::NotJson, {.key = "POST 1105"}},
    {Kind::WrongShape, {.key = "POST 1321"}},
    // The download of the game's bundle, and the queue of learning events while it grows.
    {Kind::DiskFull,
     {.key = "WRITE " + std::string(kFiles) + "AssetData/BalloonPop_Scenes/BalloonPop_Scenes"}},
    {Kind::DiskFull,
     {.key = "WRITE " + std::string(kFiles) + "datacollection.data", .occurrence = 4}},
};

class NetworkAndDiskShort : public NetworkAndDisk, public testing::WithParamInterface<Case> {};

void PrintTo(const Case& fault, std::ostream* out) { *out << Describe(fault); }

TEST_P(NetworkAndDiskShort, TheDayEndsWithNothingLost) {
  const Case fault = GetParam();
  EXPECT_THAT(Check(fault), testing::IsEmpty()) << Describe(fault);
}

INSTANTIATE_TEST_SUITE_P(Faults, NetworkAndDiskShort, testing::ValuesIn(kShortForm),
                         [](const testing::TestParamInfo<Case>& info) {
                           const std::string& key = info.param.target.key;
                           std::string name = fmt::format("{}_{}_{}", NameOf(info.param.kind),
                                                          key.substr(key.find_last_of(" /") + 1),
                                                          info.param.target.occurrence + 1);
                           std::ranges::replace_if(
                               name, [](char c) { return !std::isalnum(c); }, '_');
                           return name;
                         });

TEST_F(NetworkAndDisk, EveryRequestAndWrite) {
  const ListedLongForm longForm("TESSLO_FAULT");
  const std::string list = longForm.List([&] {
    Day day;
    const Told played = PlayDay(day, std::nullopt);
    if (std::ranges::count(played.lines, "done") != 1) {
      throw std::runtime_error("the day without faults did not end: " + Join(played.lines, "\n"));
    }
    EXPECT_THAT(played.Of("raw"), testing::IsEmpty());
    EXPECT_THAT(played.Of("box"), testing::Contains(testing::HasSubstr("Download it now?")));
    EXPECT_THAT(played.lines, testing::Contains("tells raw texts apart"));
    return WriteTargets(Recorded(day.service.Requests(), WritesIn(played.lines)));
  });
  const std::vector<Target> targets = ReadTargets(list);
  std::printf("%s", list.c_str());
  // Else the short form's faults would wait for requests and writes that never come.
  for (const Case& fault : kShortForm) {
    EXPECT_TRUE(std::ranges::any_of(targets,
                                    [&](const Target& target) {
                                      return target.key == fault.target.key &&
                                             target.occurrence == fault.target.occurrence;
                                    }))
        << Describe(fault) << " is not in the day";
  }
  if (!longForm.IsOn()) return;
  std::vector<Case> cases;
  for (const Target& target : targets) {
    if (IsWrite(target)) {
      cases.push_back({Kind::DiskFull, target});
    } else {
      for (const Kind kind : kRequestKinds) cases.push_back({kind, target});
    }
  }
  // The first of each kind of request and write comes first, so that a run cut short has met them.
  std::vector<Case> later;
  for (auto fault = cases.begin(); fault != cases.end();) {
    if (fault->target.occurrence == 0) {
      ++fault;
      continue;
    }
    later.push_back(*fault);
    fault = cases.erase(fault);
  }
  cases.insert(cases.end(), later.begin(), later.end());
  std::printf("%zu requests and writes, %zu faults\n", targets.size(), cases.size());
  for (const size_t i : longForm.Mine(cases.size())) {
    const std::vector<std::string> problems = Check(cases[i]);
    std::printf("%zu/%zu %s: %s\n", i + 1, cases.size(), Describe(cases[i]).c_str(),
                problems.empty() ? "fine" : Join(problems, "; ").c_str());
    std::fflush(stdout);
    EXPECT_THAT(problems, testing::IsEmpty()) << Describe(cases[i]);
  }
}

}  // namespace
}  // namespace tesslo
