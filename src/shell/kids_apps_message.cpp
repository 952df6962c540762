/*
 * Turns the launcher's address into a KidsAppsMessage, reading each named part by itself so that
 * an unreadable one does not spoil the others, and gives none without an account id and a refresh
 * token.
 */
#include "shell/kids_apps_message.h"

#include "engine/core/json.h"
#include "engine/core/strings.h"
#include "engine/store/digest.h"
#include "shell/debug.h"

namespace tesslo::UnpackPindoraMessage {
namespace {

/// A part that cannot be read stays empty.
template <class Part>
void Unpack(std::string_view packed, Part& part) {
  // Escapes are undone only here, after the address is split, so an escaped "&" or "=" in the data
  // is not mistaken for a separator.
  part = TryFromJson<Part>(FromBase64(UnescapeUrl(packed)).value_or("")).value_or(Part());
}

}  // namespace

std::optional<KidsAppsMessage> UnpackPindoraIOSUrl(std::string_view url) {
  if (!Contains(url, kidsAppKey)) return std::nullopt;
  // Drops "launch" and the "?" after it, seven characters. A bare "launch" has only six, and
  // remove_prefix must not go past the end.
  url.remove_prefix(std::min(url.size(), kidsAppKey.size() + 1));
  if (!Contains(url, "=")) Debug::LogWarning("No data in pindora url");

  KidsAppsMessage message;
  for (const std::string& piece : Split(url, '&')) {
    const size_t equals = piece.find('=');
    if (equals == std::string::npos) continue;
    const std::string name = piece.substr(0, equals);
    // The rest is kept whole: further "=" signs are Base64 padding.
    const std::string data = piece.substr(equals + 1);
    if (name == authenticationKey) Unpack(data, message.authentication);
    if (name == profileKey) Unpack(data, message.profile);
    if (name == contentKey) Unpack(data, message.content);
  }
  if (!message.authentication.HasAccountInfo()) return std::nullopt;
  return message;
}

}  // namespace tesslo::UnpackPindoraMessage
