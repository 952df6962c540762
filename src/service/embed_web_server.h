/// How an edition that lives under the launcher brings its kid profiles up to date, wherever the
/// others start the profile manager themselves.
#pragma once

#include "engine/core/task.h"

namespace tesslo {

class IEmbedWebServer {
 public:
  virtual ~IEmbedWebServer() = default;
  /// Ends once the profiles are there. After a failure it never does: the app restarts.
  virtual Task Update(bool showLoadingPopup, bool isAccountChanged) = 0;
};

class KR_EmbedWebServer final : public IEmbedWebServer {
 public:
  Task Update(bool showLoadingPopup, bool isAccountChanged) override;
};

namespace EmbedWebServer {

/// None in the editions that have no such server.
IEmbedWebServer* Instance();

}  // namespace EmbedWebServer
}  // namespace tesslo
