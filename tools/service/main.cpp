// tesslo-service: the local web service. See docs/service.md.

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <filesystem>

#include "tools/service/web_service.h"

namespace {

using tesslo::server::ServiceOptions;

void DeclareOptions(CLI::App& app, ServiceOptions& options) {
  // The defaults hang on where the binary lies, not on the working directory. For
  // /opt/t/bin/tesslo-service, `bin` is /opt/t/bin, the content is /opt/t/content/served and the
  // accounts are /opt/t/bin/sample_accounts.json. Both must be set before the options are added,
  // since `capture_default_str` records the value at that moment for the help text.
  const std::filesystem::path bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  options.contentDir = bin.parent_path() / "content/served";
  options.accountsFile = bin / "sample_accounts.json";
  app.add_option("--data-dir", options.dataDir, "Where the service keeps its state")->required();
  app.add_option("--port", options.port, "The port on loopback; 0 picks a free one")
      ->check(CLI::Range(0, UINT16_MAX));
  app.add_option("--journal", options.journalFile,
                 "Gets each posted body as one line, and FILE.replies each reply");
  app.add_option("--content", options.contentDir, "The folder of the files to serve")
      ->capture_default_str();
  app.add_option("--accounts", options.accountsFile, "The sample accounts")->capture_default_str();
  app.add_flag("--control", options.control, "Take faults, regions and the time under /control/");
}

void ServeUntilSignal(const ServiceOptions& options) {
  // Blocked before any thread exists, so that only the wait below receives them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&stopSignals, signal);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // Writing to a connection that the client has closed then fails with an error instead of ending
  // the process.
  std::signal(SIGPIPE, SIG_IGN);

  const tesslo::server::WebService service(options);
  fmt::print("{}\n", service.BaseUrl());
  // Standard output is fully buffered when it is a pipe, so without the flush a parent process
  // would not see the URL while the service runs.
  std::fflush(stdout);
  int received = 0;
  sigwait(&stopSignals, &received);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    CLI::App app("Tesslo's local web service. Its first output line is its base URL.");
    ServiceOptions options;
    DeclareOptions(app, options);
    // The macro returns from `main` on a bad option or on --help, so nothing is served then.
    CLI11_PARSE(app, argc, argv);
    ServeUntilSignal(options);
    return 0;
  } catch (const std::exception& error) {
    fmt::print(stderr, "tesslo-service: {}\n", error.what());
    return 1;
  }
}
