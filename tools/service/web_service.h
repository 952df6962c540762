/// The HTTP side of the local service: it listens on loopback and answers on threads of its own.
#pragma once

#include <memory>
#include <string>

namespace tesslo::server {

struct ServiceOptions {
  std::string dataDir;
  std::string contentDir;
  std::string accountsFile;
  /// Empty for none.
  std::string journalFile;
  /// 0 picks a free one.
  int port = 0;
  /// Opens the addresses under /control/.
  bool control = false;
};

class WebService {
 public:
  /// Is answering when it returns. Throws when it cannot start.
  explicit WebService(const ServiceOptions& options);
  /// Finishes the requests in flight, cutting their delays short.
  ~WebService();

  const std::string& BaseUrl() const;

 private:
  class Host;
  std::unique_ptr<Host> host_;
};

}  // namespace tesslo::server
