/// The learning events that wait to be sent, oldest first, and the file that keeps them.
///
/// The file is a diary that only grows, so a change costs the same however many events wait: after
/// a heading, the line "+<event>" adds an event and the line "-" takes the oldest away. It is
/// removed when nothing waits.
#pragma once

#include <deque>
#include <string>
#include <string_view>

namespace tesslo {

class DataCollectionSenderData {
 public:
  /// Takes over what the file holds. An entry that a crash cut short is dropped, and a file that is
  /// no queue is set aside. Failures are logged. The next save writes the file anew, so that it is
  /// known to take writes before any of its events is sent.
  void Load(std::string path);
  /// Writes the changes since the last save, if any. Throws FileError; the next call then writes
  /// the whole queue.
  void Save();
  /// Writes the whole queue anew, or removes the file when nothing waits. Throws FileError.
  void SaveWhole();
  /// Whether the file holds the queue as it is.
  bool IsSaved() const { return unsaved_.empty() && !needsRewrite_; }
  /// Whether the next save only adds to the file: false after a failed save, and after a load
  /// until the first save has written the file anew.
  bool IsFileCurrent() const { return !needsRewrite_; }

  /// `eventData` is one line, as compact JSON is.
  void Add(std::string eventData);
  /// The oldest event; empty when there is none.
  std::string GetEvent() const { return eventQueue_.empty() ? "" : eventQueue_.front(); }
  /// Removes the oldest event, if any.
  void Next();
  size_t Count() const { return eventQueue_.size(); }

 private:
  /// False when the file had better be written anew than added to.
  bool Replay(std::string_view diary);
  void Rewrite() const;

  std::deque<std::string> eventQueue_;
  std::string path_;
  std::string unsaved_;
  /// The file does not end where `unsaved_` begins.
  bool needsRewrite_ = false;
};

}  // namespace tesslo
