/*
 * Runs the service as a child process and talks to it over HTTP, through its standard output and
 * through the journal files that it writes. Start spawns it and takes the first line it prints as
 * the base URL, which later requests build on. Output gathers in output_ for the object's whole
 * life, across restarts, and messages to users are searched there. Every way of ending the process
 * goes through End, which also drains and closes the pipe.
 */
#include "tests/support/local_service.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "engine/core/strings.h"
#include "engine/store/files.h"
#include "tools/service/operations.h"

namespace tesslo {
namespace {

constexpr int kStartTimeoutMs = 30'000;

// libcurl takes any count other than the one it passed as a write error and breaks off the
// transfer.
size_t AppendTo(char* bytes, size_t, size_t size, void* text) {
  static_cast<std::string*>(text)->append(bytes, size);
  return size;
}

// The argument list is built before the fork, so the child only makes system calls until it
// becomes the program.
pid_t Spawn(std::vector<std::string> arguments, int output) {
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("cannot fork");
  if (child > 0) return child;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The parent may have died before the line above.
  if (getppid() == parent && dup2(output, STDOUT_FILENO) >= 0) execv(argv[0], argv.data());
  // Reached when the exec fails too. _exit skips the exit handlers and stream buffers copied from
  // the test process.
  _exit(EXIT_FAILURE);
}

/// Leaves out a last line that is still being written.
std::vector<std::string> WholeLines(const std::string& text) {
  std::vector<std::string> lines = Split(text, '\n');
  lines.pop_back();
  return lines;
}

}  // namespace

WebAnswer Fetch(const std::string& url, const std::optional<std::string>& body, int timeoutMs) {
  WebAnswer answer;
  CURL* curl = curl_easy_init();
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROXY, "");
  // Keeps dot segments such as "/../" in the path instead of resolving them before sending.
  curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long{timeoutMs});
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendTo);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.body);
  if (body) {
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // libcurl does not copy these bytes, so the body must live until the transfer is done.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->c_str());
  }
  // An HTTP error is still a whole answer: a complete 500 reply gives true here and 500 as the
  // status.
  answer.isWhole = curl_easy_perform(curl) == CURLE_OK;
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  answer.status = static_cast<int>(status);
  curl_easy_cleanup(curl);
  curl_slist_free_all(headers);
  return answer;
}

LocalService::LocalService(std::string contentDir) : contentDir_(std::move(contentDir)) { Start(); }

LocalService::~LocalService() { End(SIGKILL); }

void LocalService::Start() {
  const std::filesystem::path bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  // The first start asks for port 0, a free one; a later start reuses the port from the base URL,
  // so one ending in ":4000" gives "4000".
  const std::string port = baseUrl_.empty() ? "0" : Split(baseUrl_, ':').back();
  std::vector<std::string> arguments = {
      bin / "tesslo-service", "--data-dir", DataDir(), "--port", port, "--journal",
      folder_ / "journal",    "--control"};
  if (!contentDir_.empty()) arguments.insert(arguments.end(), {"--content", contentDir_});

  int ends[2];
  // Close-on-exec drops both ends in the service, while the copy that dup2 makes as its standard
  // output stays open.
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
  outputPipe_ = ends[0];
  process_ = Spawn(std::move(arguments), ends[1]);
  // With this end still open here, the pipe would never report its end if the service died.
  close(ends[1]);

  // Output of an earlier run stays in front, so the new URL is looked for only from here on.
  const size_t start = output_.size();
  while (output_.find('\n', start) == std::string::npos) {
    // The limit holds for each read, not for the start as a whole.
    if (ReadOutput(kStartTimeoutMs)) continue;
    End(SIGKILL);
    throw std::runtime_error("tesslo-service did not start");
  }
  baseUrl_ = WholeLines(output_.substr(start)).front();
}

void LocalService::Stop() {
  // A wait status of 0 means a normal exit with code 0; death by a signal gives another value. A
  // service that has already ended also passes.
  if (End(SIGTERM) != 0) throw std::runtime_error("tesslo-service did not end cleanly");
}

void LocalService::Restart() {
  Stop();
  Start();
}

// Does nothing when no process runs, so the destructor can follow Stop or Kill. The output is
// drained after the wait, which keeps the last lines printed before the end.
int LocalService::End(int signal) {
  if (process_ == 0) return 0;
  kill(process_, signal);
  int status = 0;
  waitpid(std::exchange(process_, 0), &status, 0);
  while (ReadOutput(0)) continue;
  close(std::exchange(outputPipe_, -1));
  return status;
}

bool LocalService::ReadOutput(int timeoutMs) {
  pollfd waiting{.fd = outputPipe_, .events = POLLIN};
  // After End the descriptor is -1, which poll ignores, so a read with no time-out simply gives
  // false. A closed pipe wakes poll, and the empty read then gives false.
  if (poll(&waiting, 1, timeoutMs) <= 0) return false;
  char bytes[4096];
  const ssize_t count = read(outputPipe_, bytes, sizeof bytes);
  if (count > 0) output_.append(bytes, count);
  return count > 0;
}

std::string LocalService::Post(const std::string& json) const { return Fetch(baseUrl_, json).body; }

std::vector<std::string> LocalService::Journal() const {
  return WholeLines(Files::Read(folder_ / "journal").value_or(""));
}

std::vector<std::string> LocalService::Replies() const {
  return WholeLines(Files::Read(folder_ / "journal.replies").value_or(""));
}

std::vector<std::string> LocalService::Requests() const {
  return WholeLines(Files::Read(folder_ / "journal.requests").value_or(""));
}

std::vector<std::string> LocalService::Journal(MsgType type) const {
  std::vector<std::string> lines = Journal();
  std::erase_if(lines, [type](const auto& line) { return server::TypeOfMessage(line) != type; });
  return lines;
}

std::vector<std::string> LocalService::MessagesTo(const std::string& user) {
  while (ReadOutput(0)) continue;
  // Parses all output again on each call, so messages from before a restart are found too.
  std::vector<std::string> lines = WholeLines(output_);
  std::erase_if(lines, [&](const auto& line) { return !line.starts_with("To " + user + ": "); });
  return lines;
}

// With the label " code ", a last message of "To ann: your code 4821 is new" gives "4821". Only
// the newest message is searched, so an older one with the label does not help.
std::string LocalService::LastWordAfter(const std::string& user, const std::string& label) {
  const std::vector<std::string> messages = MessagesTo(user);
  const size_t at = messages.empty() ? std::string::npos : messages.back().find(label);
  if (at == std::string::npos) throw std::runtime_error("no such message was sent to " + user);
  return Split(messages.back().substr(at + label.size()), ' ').front();
}

std::string LocalService::LastCode(const std::string& user) {
  return LastWordAfter(user, " code ");
}

std::string LocalService::LastLink(const std::string& user) {
  return LastWordAfter(user, " open ");
}

void LocalService::Control(const std::string& name, const std::string& json) const {
  // A body is passed every time, which makes each control request a POST.
  const WebAnswer answer = Fetch(baseUrl_ + "/control/" + name, json);
  if (answer.status != 200) throw std::runtime_error(name + " was refused: " + answer.body);
}

void LocalService::AddFault(const server::Fault& fault) { Control("fault", ToJson(fault)); }

void LocalService::ClearFaults() { Control("clear", ""); }

void LocalService::SetRegions(const std::vector<server::Region>& regions) {
  Control("regions", ToJson(regions));
}

void LocalService::SetTime(int64_t unixMilliseconds) { Control("time", ToJson(unixMilliseconds)); }

void LocalService::ExpireTokens(server::TokenKind kind) { Control("expire", ToJson(kind)); }

}  // namespace tesslo
