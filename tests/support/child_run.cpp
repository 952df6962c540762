#include "tests/support/child_run.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/strings.h"

namespace tesslo {

void Reports::Send(const std::string& line) const {
  const std::string whole = line + "\n";
  // A pipe takes a write this small at once.
  [[maybe_unused]] const ssize_t written = write(descriptor_, whole.data(), whole.size());
}

ChildEnd RunInChild(const std::function<void(const Reports&)>& run, double seconds) {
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
  std::string output;
  bool open = true;
  while (open) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) break;
    pollfd waiting{.fd = ends[0], .events = POLLIN};
    if (poll(&waiting, 1, static_cast<int>(left.count())) <= 0) continue;
    char bytes[4096];
    const ssize_t count = read(ends[0], bytes, sizeof bytes);
    if (count > 0) output.append(bytes, count);
    open = count > 0;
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
    output.append(bytes, count);
  }
  close(ends[0]);
  end.lines = Split(output, '\n');
  // What follows the last line end is a line that the end cut short, or nothing.
  end.lines.pop_back();
  return end;
}

}  // namespace tesslo
