/// Digests, encodings and chance that is fit for secrets. Bytes are std::string; digests come raw,
/// so their usual text is `ToHex(Md5(bytes))`.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tesslo {

std::string Md5(std::string_view bytes);
std::string Sha256(std::string_view bytes);
std::string HmacSha256(std::string_view key, std::string_view bytes);
/// A 32-byte key that is slow to guess the password from. `cost` is a power of two.
std::string Scrypt(std::string_view password, std::string_view salt, unsigned cost = 1 << 14);
/// Takes as long wherever the two differ.
bool SecretsEqual(std::string_view a, std::string_view b);

std::string SecureRandomBytes(size_t count);
/// Random, as 36 lower-case characters with hyphens.
std::string NewGuid();

/// Lower case.
std::string ToHex(std::string_view bytes);
/// The standard alphabet, padded.
std::string ToBase64(std::string_view bytes);
std::optional<std::string> FromBase64(std::string_view text);

/// Percent-encodes all but letters, digits and "-._~".
std::string EscapeUrl(std::string_view text);
/// Leaves "+" and malformed escapes as they are.
std::string UnescapeUrl(std::string_view text);

}  // namespace tesslo
