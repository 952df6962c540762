/// The app's log lines. Plain lines and warnings are dropped unless the `debug` setting keeps the
/// engine's log on; errors are always written. Never log a password, a session or a token.
#pragma once

#include "engine/core/describe.h"
#include "engine/core/log.h"

namespace tesslo {

enum class DLogType { Assert, Error, Exception, Warning, Log, ProfileSync };
TESSLO_DESCRIBE_ENUM(DLogType, Assert, Error, Exception, Warning, Log, ProfileSync)

namespace Debug {

/// Debug controls show only while this holds.
inline bool IsEnabled() { return Log::IsEnabled(); }

/// Writes "[type] text". A forced line is written even while the log is off.
void Write(LogLevel level, DLogType type, bool isForce, std::string_view text);

template <class... Values>
void Log(fmt::format_string<Values...> format, Values&&... values) {
  Log::Info(format, std::forward<Values>(values)...);
}

template <class... Values>
void LogWarning(fmt::format_string<Values...> format, Values&&... values) {
  Log::Warning(format, std::forward<Values>(values)...);
}

template <class... Values>
void LogError(fmt::format_string<Values...> format, Values&&... values) {
  Log::Error(format, std::forward<Values>(values)...);
}

inline void LogException(const std::exception& error) {
  Log::Write(LogLevel::Exception, error.what());
}

template <class... Values>
void Log(DLogType type, bool isForce, fmt::format_string<Values...> format, Values&&... values) {
  Write(LogLevel::Info, type, isForce, fmt::format(format, std::forward<Values>(values)...));
}

template <class... Values>
void LogWarning(DLogType type, bool isForce, fmt::format_string<Values...> format,
                Values&&... values) {
  Write(LogLevel::Warning, type, isForce, fmt::format(format, std::forward<Values>(values)...));
}

template <class... Values>
void LogError(DLogType type, fmt::format_string<Values...> format, Values&&... values) {
  Write(LogLevel::Error, type, false, fmt::format(format, std::forward<Values>(values)...));
}

}  // namespace Debug
}  // namespace tesslo
