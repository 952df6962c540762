/// The real tesslo-service program for one test, on a free port with a data folder and a journal of
/// its own. It ends with this object, or with the test's process. Failures throw.
///
///     LocalService service;
///     service.AddFault({.msgType = MsgType::PROFILE_GA_LIST_REQ, .status = 500});
#pragma once

#include <sys/types.h>

#include <csignal>

#include <vector>

#include "tests/support/temp_dir.h"
#include "tools/service/fault.h"
#include "tools/service/state.h"
#include "tools/service/tokens.h"

namespace tesslo {

struct WebAnswer {
  /// 0 when no reply came.
  int status = 0;
  std::string body;
  /// False after a time-out, a refused connection or a cut body.
  bool isWhole = false;
};

/// Blocks, and leaves the engine's requests and clock alone. With a body it is a POST.
WebAnswer Fetch(const std::string& url, const std::optional<std::string>& body = {},
                int timeoutMs = 30'000);

class LocalService {
 public:
  /// Serves the built content, unless given another folder.
  explicit LocalService(std::string contentDir = {});
  LocalService(const LocalService&) = delete;
  ~LocalService();

  /// Without a slash at the end.
  const std::string& BaseUrl() const { return baseUrl_; }
  std::string DataDir() const { return folder_ / "data"; }

  /// Posts a message behind the app's back and gives the reply's text. It is journalled too.
  std::string Post(const std::string& json) const;

  /// The bodies posted so far, oldest first, with passwords as "***".
  std::vector<std::string> Journal() const;
  std::vector<std::string> Journal(MsgType type) const;
  /// The replies to those bodies, as they were given, with passwords as "***".
  std::vector<std::string> Replies() const;
  /// Every request that the service has served or let a fault strike, posts and downloads, oldest
  /// first, as "METHOD PATH MSGTYPE" without the query; a download's type is 0.
  std::vector<std::string> Requests() const;

  /// What the service has printed for an address or phone number, oldest first.
  std::vector<std::string> MessagesTo(const std::string& user);
  /// From the last of those messages.
  std::string LastCode(const std::string& user);
  std::string LastLink(const std::string& user);

  void AddFault(const server::Fault& fault);
  /// Also lets go of hanging and delayed requests.
  void ClearFaults();
  void SetRegions(const std::vector<server::Region>& regions);
  /// The service's clock runs on from there. Give it the app's, for the dashboard's weeks.
  void SetTime(int64_t unixMilliseconds);
  void ExpireTokens(server::TokenKind kind);

  /// Sends SIGTERM and waits; throws unless the service ends cleanly.
  void Stop();
  /// Sends SIGKILL, as a crash would: what is on its way gets no answer, and every connection is
  /// refused until Start.
  void Kill() { End(SIGKILL); }
  /// On the same port with the same data. Faults, regions and the time are forgotten.
  void Start();
  void Restart();

 private:
  void Control(const std::string& name, const std::string& json) const;
  std::string LastWordAfter(const std::string& user, const std::string& label);
  /// False when nothing came in that time, or the output has ended.
  bool ReadOutput(int timeoutMs);
  /// Gives the wait status.
  int End(int signal);

  TempDir folder_;
  std::string contentDir_;
  std::string baseUrl_;
  std::string output_;
  pid_t process_ = 0;
  int outputPipe_ = -1;
};

}  // namespace tesslo
