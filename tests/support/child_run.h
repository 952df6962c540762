/// Runs a piece of a test in a process of its own, which tells the test what it sees one line at a
/// time. The app's static state allows one life in a process, so a test that starts the app again
/// and again, or that kills it, runs each life this way.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tesslo {

/// The child's end of the line to its parent.
class Reports {
 public:
  explicit Reports(int descriptor) : descriptor_(descriptor) {}
  /// One line; a line end inside it becomes a space, so that it stays one report.
  void Send(std::string line) const;

 private:
  int descriptor_;
};

struct ChildEnd {
  /// Every whole line sent; one that the end cut short is left out.
  std::vector<std::string> lines;
  /// As waitpid gives it.
  int status = 0;
  /// Whether the child was still running at its moment, and so was killed.
  bool killed = false;
};

/// What the test does while the child runs. `onLine` sees each whole line as it comes, and the
/// line is kept for the end unless it gives false. `onTick` runs at least every tenth of a second;
/// once it gives false the child is killed.
struct ChildWatch {
  std::function<bool(const std::string& line)> onLine;
  std::function<bool()> onTick;
};

/// Forks, runs `run` in the child and reads its reports until it ends or `seconds` of wall-clock
/// time are over, when it is killed with SIGKILL. The child ends itself: `run` does not return.
ChildEnd RunInChild(const std::function<void(const Reports&)>& run, double seconds,
                    const ChildWatch& watch = {});

}  // namespace tesslo
