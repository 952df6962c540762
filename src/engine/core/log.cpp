#include "engine/core/log.h"

#include <cstdio>

namespace tesslo::Log {
namespace {

bool enabled = true;
bool announcing = false;

void Print(const LogMessage& message) {
  constexpr std::string_view kPrefixes[] = {"", "warning: ", "error: ", "exception: "};
  const std::string origin = message.origin.empty() ? "" : " (in " + message.origin + ")";
  const std::string line =
      fmt::format("{}{}{}\n", kPrefixes[static_cast<int>(message.level)], message.text, origin);
  std::fputs(line.c_str(), stderr);
}

}  // namespace

void SetEnabled(bool value) { enabled = value; }
bool IsEnabled() { return enabled; }

Event<LogMessage>& Messages() {
  // Never destroyed, so that static destructors can still log.
  static auto& messages = *new Event<LogMessage>;
  return messages;
}

void Write(LogLevel level, std::string text, std::string origin) {
  if (!enabled && level < LogLevel::Error) return;
  const LogMessage message{level, std::move(text), std::move(origin)};
  Print(message);
  // What a listener logs is printed but not announced, or a failing listener would never end.
  if (std::exchange(announcing, true)) return;
  Messages().Invoke(message);
  announcing = false;
}

}  // namespace tesslo::Log
