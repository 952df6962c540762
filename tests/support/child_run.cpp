#include "tests/support/child_run.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace tesslo {
namespace {

constexpr int64_t kTickMs = 100;

/// Hands the whole lines at the front of `pending` to the watch and keeps those it keeps. What
/// is left is a line not yet ended.
void TakeLines(std::string& pending, const ChildWatch& watch, std::vector<std::string>& lines) {
  for (size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
    std::string line = pending.substr(0, end);
    pending.erase(0, end + 1);
    if (!watch.onLine || watch.onLine(line)) lines.push_back(std::move(line));
  }
}

}  // namespace

void Reports::Send(std::string line) const {
  std::ranges::replace(line, '\n', ' ');
  line += '\n';
  for (std::string_view left = line; !left.empty();) {
    const ssize_t written = write(descriptor_, left.data(), left.size());
    if (written <= 0) return;
    left.remove_prefix(static_cast<size_t>(written));
  }
}

ChildEnd RunInChild(const std::function<void(const Reports&)>& run, double seconds,
                    const ChildWatch& watch) {
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("cannot make a pipe");
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("cannot fork");
  if (child == 0) {
    close(ends[0]);
    run(Reports(ends[1]));
    std::_Exit(EXIT_FAILURE);
  }
  close(ends[1]);
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                        std::chrono::duration<double>(seconds));
  ChildEnd end;
  std::string pending;
  bool open = true;
  for (bool watching = true; open && watching;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) break;
    const int64_t wait = watch.onTick ? std::min(left.count(), kTickMs) : left.count();
    pollfd waiting{.fd = ends[0], .events = POLLIN};
    if (poll(&waiting, 1, static_cast<int>(wait)) > 0) {
      char bytes[4096];
      const ssize_t count = read(ends[0], bytes, sizeof bytes);
      if (count > 0) pending.append(bytes, count);
      TakeLines(pending, watch, end.lines);
      open = count > 0;
    }
    if (open && watch.onTick) watching = watch.onTick();
  }
  // A child that closed its end may still be writing its leak report; only a late one is killed.
  if (open) {
    end.killed = waitpid(child, &end.status, WNOHANG) == 0;
    if (end.killed) kill(child, SIGKILL);
  }
  if (!open || end.killed) waitpid(child, &end.status, 0);
  for (char bytes[4096];;) {
    const ssize_t count = read(ends[0], bytes, sizeof bytes);
    if (count <= 0) break;
    pending.append(bytes, count);
  }
  close(ends[0]);
  // What follows the last line end is a line that the end cut short, or nothing.
  TakeLines(pending, watch, end.lines);
  return end;
}

}  // namespace tesslo
