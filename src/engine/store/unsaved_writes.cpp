#include "engine/store/unsaved_writes.h"

#include <algorithm>
#include <vector>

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

std::vector<Kept>::iterator Find(const std::string& key) {
  return std::ranges::find(TheKept(), key, &Kept::key);
}

void AnnounceIfAllWritten(bool wasKeeping) {
  if (!wasKeeping || !IsEmpty()) return;
  Log::Info("Every write that had failed is done");
  AllWritten().Invoke();
}

void Keep(Kept write, const FileError& error) {
  const bool wasKeeping = !IsEmpty();
  if (const auto kept = Find(write.key); kept != TheKept().end()) {
    *kept = std::move(write);
    return;
  }
  const std::string key = write.key;
  TheKept().push_back(std::move(write));
  Log::Error("Kept in memory until it can be written: {}: {}", key, error.what());
  if (!wasKeeping) Failing().Invoke(error);
}

bool DoOrKeep(Kept write) {
  try {
    write.write();
  } catch (const FileError& error) {
    Keep(std::move(write), error);
    return false;
  }
  Forget(write.key);
  // What this one could do, the others may now do too.
  if (!IsEmpty()) TryAgain();
  return true;
}

}  // namespace

bool WriteOrKeep(const std::string& key, Write write) { return DoOrKeep({key, std::move(write)}); }

bool ReplaceOrKeep(const std::string& path, std::string bytes) {
  Write replace = [path, bytes] { Files::Replace(path, bytes); };
  return DoOrKeep({path, std::move(replace), std::move(bytes)});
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

void Reset() { TheKept().clear(); }

}  // namespace tesslo::UnsavedWrites
