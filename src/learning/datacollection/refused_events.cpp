/*
 * Keeps refused events in two lists that share one file: those set aside and those handed back for
 * another try. Load fills the first list from the file, TakeBack moves it into the second, and
 * ForgetTakenBack empties the second once the caller has its events elsewhere. Add and
 * ForgetTakenBack both rewrite the whole file from the two lists through Write.
 */
#include "learning/datacollection/refused_events.h"

#include <algorithm>

#include "engine/core/strings.h"
#include "engine/store/files.h"
#include "shell/debug.h"

namespace tesslo {
namespace {

/// None for a line that is neither form.
std::optional<RefusedEvents::Event> EventOf(std::string_view line) {
  if (line.starts_with('{')) return RefusedEvents::Event{std::string(line)};
  const size_t space = line.find(' ');
  if (space == line.npos) return std::nullopt;
  const std::optional<int> starts = ParseNumber<int>(line.substr(0, space));
  // A count below 1 makes the line damaged: "2 {}" gives the event {} at 2 starts, "0 {}" gives
  // none.
  if (!starts || *starts < 1) return std::nullopt;
  return RefusedEvents::Event{std::string(line.substr(space + 1)), *starts};
}

}  // namespace

void RefusedEvents::Load(std::string path) {
  *this = {};
  path_ = std::move(path);
  try {
    const std::string text = Files::Read(path_).value_or("");
    size_t damaged = 0;
    for (const std::string& line : Split(text, '\n')) {
      if (line.empty()) continue;
      const std::optional<Event> event = EventOf(line);
      event ? events_.push_back(*event) : void(++damaged);
    }
    if (damaged > 0) Debug::LogError("skipped {} damaged lines of {}", damaged, path_);
  } catch (const FileError& error) {
    // Set aside, so that the next refusal can write the file again.
    Debug::LogError("cannot read the refused learning events, set aside: {}", error.what());
    Guarded("setting the refused learning events aside", [&] { Files::SetAside(path_); });
  }
}

// An event given up here only leaves memory; its line stays in the file until the next Write.
std::vector<RefusedEvents::Event> RefusedEvents::TakeBack() {
  size_t givenUp = 0;
  for (Event& event : std::exchange(events_, {})) {
    if (event.starts >= kMostStarts) {
      ++givenUp;
    } else {
      takenBack_.push_back(std::move(event));
    }
  }
  if (givenUp > 0) {
    Debug::LogError("gave up {} learning events refused at {} starts", givenUp, kMostStarts);
  }
  return takenBack_;
}

void RefusedEvents::ForgetTakenBack() {
  std::vector<Event> taken = std::exchange(takenBack_, {});
  try {
    // The list is already empty here, so the file is written without it. On failure it is put
    // back, and HasTakenBack stays true for another call.
    Write();
  } catch (const FileError&) {
    takenBack_ = std::move(taken);
    throw;
  }
}

void RefusedEvents::Add(Event event) {
  events_.push_back(std::move(event));
  // Events taken back still have their lines in the file, so they count toward the limit too.
  const bool isFull = events_.size() + takenBack_.size() > kMostEvents;
  std::optional<Event> dropped;
  if (isFull) {
    dropped = std::move(events_.front());
    events_.pop_front();
  }
  try {
    Write();
  } catch (const FileError&) {
    events_.pop_back();
    if (dropped) events_.push_front(std::move(*dropped));
    throw;
  }
  if (dropped)
    Debug::LogError("dropped the oldest refused learning event, {} are kept", kMostEvents);
}

void RefusedEvents::Write() const {
  if (takenBack_.empty() && events_.empty()) return Files::Remove(path_);
  std::string text;
  const auto add = [&](const Event& event) {
    text += fmt::format("{} {}\n", event.starts, event.json);
  };
  // Events taken back were loaded from the file, so they go before newer ones; the next Load then
  // has them at the front, where Add drops first.
  std::ranges::for_each(takenBack_, add);
  std::ranges::for_each(events_, add);
  Files::Replace(path_, text);
}

}  // namespace tesslo
