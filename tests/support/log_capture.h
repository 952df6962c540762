/// Collects what is logged while it lives.
#pragma once

#include "engine/core/log.h"

namespace tesslo {

class LogCapture : public Referable {
 public:
  LogCapture() {
    Log::Messages().Add(this, [this](const LogMessage& message) {
      lines.push_back(message.text);
      if (message.level >= LogLevel::Error) errors.push_back(message.text);
    });
  }

  std::vector<std::string> lines;
  /// Errors and exceptions.
  std::vector<std::string> errors;
};

}  // namespace tesslo
