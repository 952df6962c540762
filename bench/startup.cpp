// How soon the app shows its first picture and its tap to start, on a device whose content is
// stored already: a first run against a local service stores it, and then a fresh process of this
// program starts the app on the same data, skipping the intro clip.

#include <fmt/format.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include <sys/wait.h>
#include "bench/scenario.h"
#include "engine/core/json.h"
#include "engine/input/input_feed.h"
#include "engine/scene/scenes.h"

namespace tesslo {
namespace {

constexpr double kFirstPictureTarget = 0.35;
constexpr double kTapToStartTarget = 0.5;
constexpr const char* kStoredDataDir = "TESSLO_BENCH_STORED";
constexpr const char* kServiceAddress = "TESSLO_BENCH_SERVICE";

std::string ProgramFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

/// Everything the command printed.
std::string Output(const std::string& command) {
  std::FILE* child = popen(command.c_str(), "r");
  std::string output;
  for (int c; child && (c = std::fgetc(child)) != EOF;) output += static_cast<char>(c);
  if (!child || pclose(child) != 0) throw std::runtime_error("failed: " + command);
  return output;
}

/// The local service, in a process of its own for as long as this lives.
class Service {
 public:
  explicit Service(const std::string& dataDir) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("no pipe for the service");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(pipeEnds[1], STDOUT_FILENO);
      const std::string program = ProgramFolder() + "/tesslo-service";
      execl(program.c_str(), program.c_str(), "--data-dir", dataDir.c_str(), "--port", "0",
            nullptr);
      _exit(1);
    }
    close(pipeEnds[1]);
    for (char c; read(pipeEnds[0], &c, 1) == 1 && c != '\n';) url_ += c;
    close(pipeEnds[0]);
    if (url_.empty()) throw std::runtime_error("the service did not start");
  }
  ~Service() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  const std::string& Url() const { return url_; }

 private:
  pid_t pid_ = -1;
  std::string url_;
};

/// In the measured process: from its start to the first picture and to the tap to start.
void MeasureStoredStart(Bench& bench, const char* dataDir) {
  bench.arguments.dataDir = dataDir;
  bench.arguments.service = std::getenv(kServiceAddress);
  bench.Open();
  // The intro's meadow is the first thing that shows.
  bench.RunUntil([] { return Scenes::IsLoaded("IntroScene") && !Scenes::IsPending(); });
  bench.ReportTimeSinceStart("process start to first picture", kFirstPictureTarget);
  InputFeed::KeyDown("Right");
  InputFeed::KeyUp("Right");
  bench.RunUntil([] {
    const Object* button = Scenes::FindObject("TapToStart");
    return button && button->IsActiveInTree();
  });
  bench.ReportTimeSinceStart("process start to tap to start, content stored", kTapToStartTarget);
}

const Scenario storedStart("startup", [](Bench& bench) {
  if (const char* stored = std::getenv(kStoredDataDir)) return MeasureStoredStart(bench, stored);

  const std::string dataDir = bench.arguments.dataDir;
  const Service service(dataDir + "-service");
  Output(fmt::format(R"(printf 'home\nquit\n' | "{}/tesslo-drive" --data-dir "{}" --service {})",
                     ProgramFolder(), dataDir, service.Url()));
  setenv(kStoredDataDir, dataDir.c_str(), 1);
  setenv(kServiceAddress, service.Url().c_str(), 1);
  const std::string figures = Output(fmt::format(R"("{}/tesslo-bench" startup --spawned-at {:.6f})",
                                                 ProgramFolder(), Bench::SystemSeconds()));
  for (Figure& figure : FromJson<std::vector<Figure>>(figures)) bench.Report(std::move(figure));
});

}  // namespace
}  // namespace tesslo
