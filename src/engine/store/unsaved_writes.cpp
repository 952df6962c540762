#include "engine/store/unsaved_writes.h"

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace tesslo::UnsavedWrites {
namespace {

struct Kept {
  std::string key;
  Write write;
  /// Of a replacement of the file that the key names.
  std::optional<std::string> bytes;
};

/// In the order in which they were first kept.
std::vector<Kept>& TheKept() {
  static std::vector<Kept> kept;
  return kept;
}

struct Outage {
  /// By the clock's real time.
  double lastFailureAt = 0;
  /// The keys whose failure has been logged.
  std::set<std::string> logged;
};

std::optional<Outage>& TheOutage() {
  static std::optional<Outage> outage;
  return outage;
}

/// True when the failure begins an outage: none is on, or nothing is kept and it has been quiet.
bool NoteFailure() {
  const double now = Clock::RealTime();
  std::optional<Outage>& outage = TheOutage();
  const bool isNew = !outage || (IsEmpty() && now - outage->lastFailureAt >= kQuietSeconds);
  if (isNew) outage.emplace();
  outage->lastFailureAt = now;
  return isNew;
}

std::vector<Kept>::iterator Find(const std::string& key) {
  return std::ranges::find(TheKept(), key, &Kept::key);
}

void AnnounceIfAllWritten(bool wasKeeping) {
  if (!wasKeeping || !IsEmpty()) return;
  Log::Info("Every write that had failed is done");
  AllWritten().Invoke();
}

void Keep(Kept write, const FileError& error) {
  const bool isNewOutage = NoteFailure();
  if (TheOutage()->logged.insert(write.key).second) {
    Log::Error("Kept in memory until it can be written: {}: {}", write.key, error.what());
  }
  if (const auto kept = Find(write.key); kept != TheKept().end()) {
    *kept = std::move(write);
  } else {
    TheKept().push_back(std::move(write));
  }
  if (isNewOutage) Failing().Invoke(error);
}

/// Does `now`, and keeps `keep` when it fails.
bool DoOrKeep(const Write& now, Kept keep) {
  try {
    now();
  } catch (const FileError& error) {
    Keep(std::move(keep), error);
    return false;
  }
  Forget(keep.key);
  // What this one could do, the others may now do too.
  if (!IsEmpty()) TryAgain();
  return true;
}

}  // namespace

bool WriteOrKeep(const std::string& key, Write write) { return DoOrKeep(write, {key, write}); }

bool ReplaceOrKeep(const std::string& path, std::string bytes) {
  const Write replace = [path, bytes] { Files::Replace(path, bytes); };
  return DoOrKeep(replace, {path, replace, std::move(bytes)});
}

bool ChangeOrKeep(const std::string& key, Write change, Write whole) {
  return DoOrKeep(change, {key, std::move(whole)});
}

std::optional<std::string> Read(const std::string& path) {
  if (const auto kept = Find(path); kept != TheKept().end() && kept->bytes) return kept->bytes;
  return Files::Read(path);
}

std::vector<std::string> KeptIn(const std::string& folder) {
  std::vector<std::string> paths;
  for (const Kept& kept : TheKept()) {
    const size_t slash = kept.key.rfind('/');
    const bool isInside = slash != std::string::npos && kept.key.substr(0, slash) == folder;
    if (kept.bytes && isInside) paths.push_back(kept.key);
  }
  std::ranges::sort(paths);
  return paths;
}

void Forget(const std::string& key) {
  const bool wasKeeping = !IsEmpty();
  std::erase_if(TheKept(), [&](const Kept& kept) { return kept.key == key; });
  AnnounceIfAllWritten(wasKeeping);
}

bool IsKept(const std::string& key) { return Find(key) != TheKept().end(); }
bool IsEmpty() { return TheKept().empty(); }

bool TryAgain() {
  if (IsEmpty()) return true;
  // A write may keep or forget others while it runs, so it goes by a copy.
  const std::vector<Kept> kept = TheKept();
  for (const Kept& each : kept) {
    try {
      each.write();
    } catch (const FileError&) {
      NoteFailure();
      continue;
    }
    std::erase_if(TheKept(), [&](const Kept& still) { return still.key == each.key; });
  }
  AnnounceIfAllWritten(true);
  return IsEmpty();
}

Event<FileError>& Failing() {
  static Event<FileError> event;
  return event;
}

Event<>& AllWritten() {
  static Event<> event;
  return event;
}

void Reset() {
  TheKept().clear();
  TheOutage().reset();
}

}  // namespace tesslo::UnsavedWrites
