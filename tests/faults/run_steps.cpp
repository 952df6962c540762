/*
 * Turns the requests and writes of a played day into numbered targets for faults, and runs steps
 * in a child process that reports by lines of text. Request lines and write paths become keys, and
 * a target is a key with its occurrence, counted from 0. The text list leaves out each target's
 * skip, which is worked out again from the order of the targets, so the list must keep the order
 * in which the requests came. The long form then shares out cases by their place in a list.
 */
#include "tests/faults/run_steps.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <regex>

#include "engine/core/strings.h"
#include "engine/store/files.h"

namespace tesslo {
namespace {

/// Where a download's own place is not its skip, the list of requests tells.
void SetSkips(std::vector<Target>& targets) {
  std::vector<std::string> paths;
  for (Target& target : targets) {
    if (IsWrite(target)) continue;
    if (IsPost(target)) {
      target.skip = target.occurrence;
      continue;
    }
    const std::string path = target.key.substr(4);
    // Counts the earlier downloads whose path contains this one, not just equal ones: "/a/b" after
    // "/a/b.info" has occurrence 0 but skip 1.
    target.skip = static_cast<int>(std::ranges::count_if(
        paths, [&](const std::string& earlier) { return Contains(earlier, path); }));
    paths.push_back(path);
  }
}

}  // namespace

std::string KeyOf(const std::string& requestLine) {
  const std::vector<std::string> parts = Split(requestLine, ' ');
  // A post is told apart by its third word alone, so "POST /x 3201" gives "POST 3201".
  return parts[0] == "POST" ? "POST " + parts[2] : "GET " + parts[1];
}

std::string WriteKeyOf(const std::string& path, const std::string& dataDir) {
  static const std::regex id("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  static const std::regex moment(R"(\d{4}(\.\d{2}){5})");
  const std::string inData = path.starts_with(dataDir) ? path.substr(dataDir.size()) : path;
  // Ids and times differ from run to run; replacing them lets a key recorded in one day match in
  // the next. "log_2031.05.06.07.08.09" becomes "log_TIME".
  return "WRITE " + std::regex_replace(std::regex_replace(inData, id, "ID"), moment, "TIME");
}

bool IsPost(const Target& target) { return target.key.starts_with("POST "); }
bool IsWrite(const Target& target) { return target.key.starts_with("WRITE "); }

// For requests only: a write has no fault at the service, and its key would be cut in the wrong
// place here.
server::Fault FaultAt(const Target& target) {
  server::Fault fault{.skip = target.skip};
  if (IsPost(target)) {
    fault.msgType = static_cast<MsgType>(std::stoi(target.key.substr(5)));
  } else {
    fault.path = target.key.substr(4);
  }
  return fault;
}

int64_t CountOf(const std::vector<std::string>& requests, const std::string& key) {
  return std::ranges::count_if(requests,
                               [&](const std::string& line) { return KeyOf(line) == key; });
}

std::vector<Target> Recorded(const std::vector<std::string>& requests,
                             const std::vector<std::string>& writeKeys) {
  std::vector<Target> targets;
  std::map<std::string, int> seen;
  for (const std::string& request : requests) {
    const std::string key = KeyOf(request);
    // Occurrences count from 0 per key. The prefixes keep requests and writes apart in the shared
    // map.
    targets.push_back({.key = key, .occurrence = seen[key]++});
  }
  for (const std::string& key : writeKeys) {
    targets.push_back({.key = key, .occurrence = seen[key]++});
  }
  SetSkips(targets);
  return targets;
}

std::string WriteTargets(const std::vector<Target>& targets) {
  std::string text;
  for (const Target& target : targets) {
    text += target.key + " #" + std::to_string(target.occurrence + 1) + "\n";
  }
  return text;
}

std::vector<Target> ReadTargets(const std::string& text) {
  std::vector<Target> targets;
  for (const std::string& line : Split(text, '\n')) {
    // The last " #" is the mark, so a key may hold one itself. The empty piece after the final
    // line break has none and is skipped.
    const size_t mark = line.rfind(" #");
    if (mark == std::string::npos) continue;
    targets.push_back(
        {.key = line.substr(0, mark), .occurrence = std::stoi(line.substr(mark + 2)) - 1});
  }
  SetSkips(targets);
  return targets;
}

std::vector<std::string> Told::Of(std::string_view kind) const {
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    // The space must follow, so a bare "down" is not of the kind "down".
    if (line.starts_with(std::string(kind) + " ")) found.push_back(line.substr(kind.size() + 1));
  }
  return found;
}

bool Told::Has(std::string_view line) const { return std::ranges::count(lines, line) > 0; }

Told RunTelling(const std::function<void(const Reports&)>& run, double seconds,
                const ChildWatch& watch) {
  const auto child = [&](const Reports& reports) {
    try {
      run(reports);
    } catch (const std::exception& error) {
      // An exception still lets the run end in order, so callers must look for "stuck" lines as
      // well as at hasEnded.
      reports.Send(std::string("stuck ") + error.what());
    }
    reports.Send("ended");
    // Leaves without running the static destructors and exit handlers that the child shares with
    // the test process.
    std::_Exit(EXIT_SUCCESS);
  };
  const ChildEnd end = RunInChild(child, seconds, watch);
  return {.lines = end.lines,
          .hasEnded = WIFEXITED(end.status) && !end.lines.empty() && end.lines.back() == "ended"};
}

std::vector<std::string> WritesIn(const std::vector<std::string>& lines) {
  std::vector<std::string> writes;
  std::ranges::copy_if(lines, std::back_inserter(writes),
                       [](const std::string& line) { return line.starts_with("WRITE "); });
  return writes;
}

namespace {

std::string FromEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value ? value : "";
}

/// Whether `number`, from 1, is among "12,101-407". Without a list every number is.
bool IsPicked(const std::string& picked, size_t number) {
  if (picked.empty()) return true;
  for (const std::string& item : Split(picked, ',')) {
    const std::vector<std::string> ends = Split(item, '-');
    const size_t from = std::stoul(ends.at(0));
    // Both ends count, and a single number is a range of one: "12" takes 12 only.
    if (number >= from && number <= (ends.size() > 1 ? std::stoul(ends[1]) : from)) return true;
  }
  return false;
}

}  // namespace

ListedLongForm::ListedLongForm(const std::string& prefix)
    : isOn_(FromEnvironment(prefix + "S") == "all"),
      listFile_(FromEnvironment(prefix + "_LIST")),
      picked_(FromEnvironment(prefix + "_CASES")) {
  const std::string shard = FromEnvironment(prefix + "_SHARD");
  if (shard.empty()) return;
  const std::vector<std::string> parts = Split(shard, '/');
  part_ = std::stoul(parts.at(0));
  partCount_ = std::stoul(parts.at(1));
}

std::string ListedLongForm::List(const std::function<std::string()>& make) const {
  if (!listFile_.empty()) {
    // A list already on file wins and `make` is not run, so processes that share the file number
    // their cases alike.
    if (std::optional<std::string> list = Files::Read(listFile_)) return *list;
  }
  std::string list = make();
  if (!listFile_.empty()) Files::Replace(listFile_, list);
  return list;
}

std::vector<size_t> ListedLongForm::Mine(size_t count) const {
  std::vector<size_t> picked;
  for (size_t i = 0; i < count; ++i) {
    if (IsPicked(picked_, i + 1)) picked.push_back(i);
  }
  std::vector<size_t> mine;
  // Deals out what is left after picking, so the shares stay even. With "12,101-103" the picked
  // indexes are 11, 100, 101 and 102, and shard 1/2 gets 100 and 102. The part count must be above
  // 0 for the loop to move on.
  for (size_t at = part_; at < picked.size(); at += partCount_) mine.push_back(picked[at]);
  return mine;
}

}  // namespace tesslo
