/// What a scenario needs to run the app against the local service, and the other programs beside
/// this one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tesslo {

/// The folder of this program, where the others are built too.
std::string ProgramFolder();
/// Everything the command printed. Throws when it fails.
std::string Output(const std::string& command);

class Bench;

/// For a scenario that starts the app on the content that a first start stores. In the scenario's
/// process it stores that content from a local service, runs `scenario` again in a fresh process,
/// reports that process's figures and gives false. In the fresh process it points
/// `bench.arguments` at the stored data and the service, and gives true: measure there.
bool IsOnStoredContent(Bench& bench, const std::string& scenario);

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

/// The sample course as a device keeps it once its intro has been answered and some exercises have
/// been opened: a data folder that a first run of the app against a local service has filled. The
/// service lasts as long as this, and the processes started meanwhile are told where both are.
class StoredCourse {
 public:
  /// Opens each of `exercises` once, and comes back to the topic screen after each.
  StoredCourse(const std::string& folder, const std::vector<int64_t>& exercises);
  ~StoredCourse();
  StoredCourse(const StoredCourse&) = delete;
  StoredCourse& operator=(const StoredCourse&) = delete;

  /// Where the process that started this one keeps the course. Throws when it keeps none.
  struct Place {
    std::string dataDir;
    std::string service;
  };
  static Place Here();

 private:
  std::unique_ptr<LocalServiceProcess> service_;
};

}  // namespace tesslo
