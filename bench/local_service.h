/// What a scenario needs to run the app against the local service, and the other programs beside
/// this one.
#pragma once

#include <string>

namespace tesslo {

/// The folder of this program, where the others are built too.
std::string ProgramFolder();
/// Everything the command printed. Throws when it fails.
std::string Output(const std::string& command);

/// The local service, in a process of its own for as long as this lives.
class LocalServiceProcess {
 public:
  explicit LocalServiceProcess(const std::string& dataDir);
  ~LocalServiceProcess();
  LocalServiceProcess(const LocalServiceProcess&) = delete;
  LocalServiceProcess& operator=(const LocalServiceProcess&) = delete;

  const std::string& Url() const { return url_; }

 private:
  int pid_ = -1;
  std::string url_;
};

}  // namespace tesslo
