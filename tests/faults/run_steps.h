/// The requests and file writes of a run, each known by its key and its place among those of that
/// key, as a plain run lists them; the fault drivers then strike them one at a time. A request is
/// known by its `msgType` or, for a download, its path: "POST 2613", "GET /content/Android/lesson";
/// a write by the file's path in the data folder: "WRITE files/datacollection.data".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/child_run.h"
#include "tools/service/fault.h"

namespace tesslo {

struct Target {
  std::string key;
  /// Which of that key's requests or writes, from 0.
  int occurrence = 0;
  /// For a download: how many requests before it the path matches, this one's own kind or not.
  int skip = 0;
};

/// "POST 5501" for a post, "GET /content/x" for a download, from a line of the service's list of
/// requests.
std::string KeyOf(const std::string& requestLine);
/// "WRITE" and the file's path in the data folder. A new child's file is named by an id that is
/// new in every run, so ids read as "ID", and a file named by the moment of its start reads
/// "TIME", so that a later run's list still names the same write.
std::string WriteKeyOf(const std::string& path, const std::string& dataDir);

bool IsPost(const Target& target);
bool IsWrite(const Target& target);

/// A fault of the service that meets that request and no other; the caller says what it does.
server::Fault FaultAt(const Target& target);

/// How many of the requests so far were of `key`.
int64_t CountOf(const std::vector<std::string>& requests, const std::string& key);

/// The requests of a run, as the service lists them, then its writes, as keys, each with its place
/// among its own kind.
std::vector<Target> Recorded(const std::vector<std::string>& requests,
                             const std::vector<std::string>& writeKeys);
/// One a line, "KEY #N", with N from 1; and back. Reading also sets each download's skip.
std::string WriteTargets(const std::vector<Target>& targets);
std::vector<Target> ReadTargets(const std::string& text);

/// What a run in a process of its own told, a line at a time: "KIND WHAT" lines among others, and
/// whether it got to its end.
struct Told {
  std::vector<std::string> lines;
  bool hasEnded = false;

  /// What the lines of that kind told, without the kind.
  std::vector<std::string> Of(std::string_view kind) const;
  bool Has(std::string_view line) const;
};

/// Runs `run` in a process of its own (RunInChild) until it returns; an exception that ends it is
/// told as "stuck WHAT".
Told RunTelling(const std::function<void(const Reports&)>& run, double seconds,
                const ChildWatch& watch = {});

/// The writes among the lines that a run told, which are those that begin with "WRITE ".
std::vector<std::string> WritesIn(const std::vector<std::string>& lines);

/// A long form that plays cases made from a listed run, as the environment sets it, by variables
/// whose names begin with a prefix such as TESSLO_FAULT: TESSLO_FAULTS=all plays it;
/// TESSLO_FAULT_LIST names the file of the list that processes sharing the work share;
/// TESSLO_FAULT_SHARD=PART/COUNT is this process's share; TESSLO_FAULT_CASES="12,101-407" picks
/// cases by their numbers, from 1.
class ListedLongForm {
 public:
  explicit ListedLongForm(const std::string& prefix);

  bool IsOn() const { return isOn_; }
  /// The list from the file, or made by `make` and written there for the others.
  std::string List(const std::function<std::string()>& make) const;
  /// Which of `count` cases this process plays, in order, from 0.
  std::vector<size_t> Mine(size_t count) const;

 private:
  bool isOn_ = false;
  std::string listFile_;
  std::string picked_;
  size_t part_ = 0;
  size_t partCount_ = 1;
};

}  // namespace tesslo
