/// Writes what passes the log into a JSON array, one file for each run that logs anything, in the
/// folder "DebugLog" of the app's data.
#pragma once

#include "engine/core/log.h"
#include "engine/scene/component.h"

namespace tesslo {

class FileDebugLog : public Component {
 public:
  TESSLO_DESCRIBE(FileDebugLog, (Component))

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Write(const LogMessage& message);

  std::string path_;
  int count_ = 0;
};

}  // namespace tesslo
