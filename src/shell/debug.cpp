/*
 * Forces a line out by enabling the log around one write, then restores the earlier state.
 */
#include "shell/debug.h"

namespace tesslo {

void Debug::Write(LogLevel level, DLogType type, bool isForce, std::string_view text) {
  const bool wasEnabled = Log::IsEnabled();
  Log::SetEnabled(wasEnabled || isForce);
  Log::Write(level, fmt::format("[{}] {}", EnumName(type), text));
  Log::SetEnabled(wasEnabled);
}

}  // namespace tesslo
