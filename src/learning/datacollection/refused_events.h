/// The learning events that the endpoint refused again and again, kept in a file of bounded size
/// so that a refusal that passes does not lose them for good: each later start gives them another
/// go, up to a limit. A line of the file is "<starts> <event>", where <starts> counts the starts
/// at which the event was set aside; a line that is the event alone counts one.
#pragma once

#include <deque>
#include <string>
#include <vector>

namespace tesslo {

class RefusedEvents {
 public:
  /// Beyond it the oldest event goes.
  static constexpr size_t kMostEvents = 200;
  /// An event set aside at this many starts is given up.
  static constexpr int kMostStarts = 3;

  struct Event {
    std::string json;
    int starts = 1;
  };

  /// Reads what earlier starts set aside; a file that cannot be read is logged and set aside.
  void Load(std::string path);
  /// The events to try again. They stay in the file until ForgetTakenBack, so that a kill before
  /// they are safe elsewhere loses none.
  std::vector<Event> TakeBack();
  /// Once the events taken back are in the queue's file. Throws FileError.
  void ForgetTakenBack();
  /// Throws FileError, and then keeps nothing of it.
  void Add(Event event);
  bool HasTakenBack() const { return !takenBack_.empty(); }

 private:
  void Write() const;

  std::string path_;
  std::vector<Event> takenBack_;
  std::deque<Event> events_;
};

}  // namespace tesslo
