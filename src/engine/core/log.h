/// The engine's log, written to standard error and announced to listeners. Main thread only.
#pragma once

#include <fmt/core.h>

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace tesslo {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogMessage {
  LogLevel level;
  std::string text;
  /// The handler or task that an exception ended; empty otherwise.
  std::string origin;
};

namespace Log {

/// While the log is off only errors and exceptions pass.
void SetEnabled(bool enabled);
bool IsEnabled();
Event<LogMessage>& Messages();
void Write(LogLevel level, std::string text, std::string origin = {});

template <class... Values>
void Info(fmt::format_string<Values...> format, Values&&... values) {
  if (IsEnabled()) Write(LogLevel::Info, fmt::format(format, std::forward<Values>(values)...));
}

template <class... Values>
void Warning(fmt::format_string<Values...> format, Values&&... values) {
  if (IsEnabled()) Write(LogLevel::Warning, fmt::format(format, std::forward<Values>(values)...));
}

template <class... Values>
void Error(fmt::format_string<Values...> format, Values&&... values) {
  Write(LogLevel::Error, fmt::format(format, std::forward<Values>(values)...));
}

}  // namespace Log

/// Runs `work`; an exception ends it and is logged as coming from `origin`.
template <class Work>
void Guarded(std::string_view origin, Work&& work) {
  try {
    work();
  } catch (const std::exception& error) {
    Log::Write(LogLevel::Exception, error.what(), std::string(origin));
  }
}

}  // namespace tesslo
