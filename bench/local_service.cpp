#include "bench/local_service.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace tesslo {

std::string ProgramFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

std::string Output(const std::string& command) {
  std::FILE* child = popen(command.c_str(), "r");
  std::string output;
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
    _exit(1);
  }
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
