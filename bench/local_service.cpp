/*
 * Runs the programs that sit beside this one, through shell commands or a fork, and tells later
 * processes through environment variables where stored content and its service are. Both ways of
 * storing content start a service, have the drive program play commands against it, and only then
 * set the variables, since a child inherits what is set when it starts. The service has to outlive
 * the processes that are given its address.
 */
#include "bench/local_service.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "bench/scenario.h"
#include "engine/core/json.h"

namespace tesslo {
namespace {

constexpr const char* kCourseFolder = "TESSLO_BENCH_COURSE";
constexpr const char* kCourseService = "TESSLO_BENCH_COURSE_SERVICE";
constexpr const char* kStoredDataDir = "TESSLO_BENCH_STORED";
constexpr const char* kStoredService = "TESSLO_BENCH_SERVICE";

}  // namespace

bool IsOnStoredContent(Bench& bench, const std::string& scenario) {
  // The variable tells the two processes apart: the first sets it further down, and the one it
  // starts inherits it.
  if (const char* stored = std::getenv(kStoredDataDir)) {
    bench.arguments.dataDir = stored;
    bench.arguments.service = std::getenv(kStoredService);
    return true;
  }
  const std::string dataDir = bench.arguments.dataDir;
  // Held until the function returns, so the service is still up while the fresh process measures.
  const LocalServiceProcess service(dataDir + "-service");
  Output(fmt::format(R"(printf 'home\nquit\n' | "{}/tesslo-drive" --data-dir "{}" --service {})",
                     ProgramFolder(), dataDir, service.Url()));
  setenv(kStoredDataDir, dataDir.c_str(), 1);
  setenv(kStoredService, service.Url().c_str(), 1);
  const std::string figures =
      Output(fmt::format(R"("{}/tesslo-bench" {} --spawned-at {:.6f})", ProgramFolder(), scenario,
                         Bench::SystemSeconds()));
  for (Figure& figure : FromJson<std::vector<Figure>>(figures)) bench.Report(std::move(figure));
  return false;
}

std::string ProgramFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

std::string Output(const std::string& command) {
  std::FILE* child = popen(command.c_str(), "r");
  std::string output;
  // The result stays an int until it is compared, as a char could not tell EOF from a byte of 255.
  for (int c; child && (c = std::fgetc(child)) != EOF;) output += static_cast<char>(c);
  if (!child || pclose(child) != 0) throw std::runtime_error("failed: " + command);
  return output;
}

LocalServiceProcess::LocalServiceProcess(const std::string& dataDir) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("no pipe for the service");
  pid_ = fork();
  if (pid_ == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    const std::string program = ProgramFolder() + "/tesslo-service";
    execl(program.c_str(), program.c_str(), "--data-dir", dataDir.c_str(), "--port", "0", nullptr);
    // Reached only when execl fails. It skips the exit handlers and the buffered output that the
    // fork copied from the parent.
    _exit(1);
  }
  // Were this end left open here, the read below would wait forever if the service died before
  // printing its line.
  close(pipeEnds[1]);
  for (char c; read(pipeEnds[0], &c, 1) == 1 && c != '\n';) url_ += c;
  close(pipeEnds[0]);
  if (url_.empty()) throw std::runtime_error("the service did not start");
}

LocalServiceProcess::~LocalServiceProcess() {
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

}  // namespace tesslo

namespace tesslo {

StoredCourse::StoredCourse(const std::string& folder, const std::vector<int64_t>& exercises)
    : service_(std::make_unique<LocalServiceProcess>(folder + "/service")) {
  const std::string dataDir = folder + "/data";
  std::string commands = "home\n";
  for (const int64_t exercise : exercises) {
    // A book takes the back key once its first page is up.
    commands += fmt::format("open {}\nstep 3\n", exercise);
    // Each key press goes back one scene and waits for it, so the next exercise is opened from the
    // topic screen.
    for (const char* way : {"LearningScene", "LessonsScene", "MainScene"}) {
      commands += fmt::format("key Escape\nwait-scene {}\n", way);
    }
  }
  const std::string replies =
      Output(fmt::format(R"(printf '{}quit\n' | "{}/tesslo-drive" --data-dir "{}" --service {})",
                         commands, ProgramFolder(), dataDir, service_->Url()));
  if (replies.find(R"("ok":false)") != std::string::npos) {
    throw std::runtime_error("the course was not stored: " + replies);
  }
  setenv(kCourseFolder, dataDir.c_str(), 1);
  setenv(kCourseService, service_->Url().c_str(), 1);
}

StoredCourse::~StoredCourse() {
  // This runs before service_ is destroyed, so no process started later is pointed at a stopped
  // service.
  unsetenv(kCourseFolder);
  unsetenv(kCourseService);
}

StoredCourse::Place StoredCourse::Here() {
  const char* dataDir = std::getenv(kCourseFolder);
  const char* service = std::getenv(kCourseService);
  if (!dataDir || !service) throw std::runtime_error("no course is stored for this scenario");
  return {dataDir, service};
}

}  // namespace tesslo
