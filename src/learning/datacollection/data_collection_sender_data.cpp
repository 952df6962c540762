/*
 * Keeps the queue in memory and notes each change as text in `unsaved_`, which a save appends to
 * the file. Load replays such text to rebuild the queue. `needsRewrite_` chooses between the two
 * ways of writing: while it is set, the whole queue is written and nothing is appended. Load has
 * to come first, since it sets the path that the saves use.
 */
#include "learning/datacollection/data_collection_sender_data.h"

#include "engine/store/files.h"
#include "shell/debug.h"

namespace tesslo {
namespace {

constexpr std::string_view kHeading = "tesslo-queue 1\n";
constexpr char kAdded = '+';
constexpr std::string_view kRemoved = "-";

void NoteAdded(std::string& diary, std::string_view event) {
  diary.append(1, kAdded).append(event).push_back('\n');
}

}  // namespace

void DataCollectionSenderData::Load(std::string path) {
  *this = {};
  path_ = std::move(path);
  try {
    const std::string diary = Files::Read(path_).value_or("");
    if (diary.starts_with(kHeading)) {
      needsRewrite_ = !Replay(std::string_view(diary).substr(kHeading.size()));
    } else if (kHeading.starts_with(diary)) {
      // A mere beginning of the heading, such as "tess", is a first write cut short and holds no
      // events. An empty text needs no rewrite.
      needsRewrite_ = !diary.empty();
    } else {
      throw FileError("it is no queue");
    }
  } catch (const FileError& error) {
    Debug::LogError("cannot read the learning events in {}: {}", path_, error.what());
    Guarded("setting a damaged queue aside", [&] { Files::Move(path_, path_ + ".damaged"); });
    // The move may have failed too, and an append would then go after the bad contents.
    needsRewrite_ = true;
  }
  needsRewrite_ |= !eventQueue_.empty();
}

bool DataCollectionSenderData::Replay(std::string_view diary) {
  size_t removed = 0;
  size_t damaged = 0;
  for (size_t end; (end = diary.find('\n')) != diary.npos; diary.remove_prefix(end + 1)) {
    const std::string_view line = diary.substr(0, end);
    if (line.starts_with(kAdded)) {
      eventQueue_.emplace_back(line.substr(1));
    } else if (line == kRemoved && !eventQueue_.empty()) {
      // A "-" that finds the queue empty falls through to the damaged lines.
      eventQueue_.pop_front();
      ++removed;
    } else {
      ++damaged;
    }
  }
  if (damaged > 0) Debug::LogError("skipped {} damaged lines of {}", damaged, path_);
  // Text left over has no line end, so its entry was cut short. Many removals also ask for a
  // rewrite: "+a", "+b", "-", "-" gives 2 removed against 0 waiting.
  return diary.empty() && damaged == 0 && removed <= eventQueue_.size();
}

void DataCollectionSenderData::Save() {
  if (IsSaved()) return;
  if (needsRewrite_ || eventQueue_.empty()) return SaveWhole();
  // Nothing is lost if the append throws: the queue itself still has these changes, and the
  // rewrite takes them from there.
  const std::string changes = std::exchange(unsaved_, {});
  try {
    // The heading goes in front only while the file is empty, so that it stands once, at the
    // start.
    Files::Append(path_, Files::Size(path_) == 0 ? std::string(kHeading) + changes : changes);
  } catch (const FileError&) {
    // A failed append may have left part of the changes: only a rewrite is sure to be right.
    needsRewrite_ = true;
    throw;
  }
}

void DataCollectionSenderData::SaveWhole() {
  unsaved_.clear();
  // Until the file is written, what it holds is not known.
  needsRewrite_ = true;
  if (eventQueue_.empty()) {
    Files::Remove(path_);
  } else {
    Rewrite();
  }
  // Reached only when nothing above threw; after a failed write the flag stays set and the next
  // save comes back here.
  needsRewrite_ = false;
}

void DataCollectionSenderData::Rewrite() const {
  std::string diary(kHeading);
  for (const std::string& event : eventQueue_) NoteAdded(diary, event);
  Files::Replace(path_, diary);
}

void DataCollectionSenderData::Add(std::string eventData) {
  // Noted before the move below, which empties `eventData` of any dependable value.
  NoteAdded(unsaved_, eventData);
  eventQueue_.push_back(std::move(eventData));
}

void DataCollectionSenderData::Next() {
  // Without this a "-" would be noted that Replay counts as damage.
  if (eventQueue_.empty()) return;
  unsaved_.append(kRemoved).push_back('\n');
  eventQueue_.pop_front();
}

}  // namespace tesslo
