// What the launcher hands over: the message as JSON, and the address that carries it.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "engine/core/json.h"
#include "shell/kids_apps_message.h"

// Refusing such bytes is the reader's right answer, so a refusal needs no handling.
// NOLINTBEGIN(bugprone-empty-catch)
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto message = tesslo::FromJson<tesslo::KidsAppsMessage>(text);
    message.HasAnyMessage();
  } catch (const std::exception&) {
    // Logged and dropped by the app.
  }
  tesslo::UnpackPindoraMessage::UnpackPindoraIOSUrl(text);
  return 0;
}
// NOLINTEND(bugprone-empty-catch)
