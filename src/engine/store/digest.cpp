/*
 * Puts OpenSSL's digests, key derivation, random source and Base64 behind std::string, and does
 * hex and URL escaping itself. Result strings are given their full size first and then written in
 * place through Out. Digests, keys and random bytes report failure by throwing through Require,
 * while unreadable Base64 gives nullopt.
 */
#include "engine/store/digest.h"

#include <fmt/core.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <charconv>
#include <stdexcept>

#include "engine/core/strings.h"

namespace tesslo {
namespace {

// An empty view may hold a null pointer, so an empty literal stands in for it.
const unsigned char* In(std::string_view bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}

unsigned char* Out(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

void Require(bool succeeded, std::string_view what) {
  if (!succeeded) throw std::runtime_error(fmt::format("cannot compute {}", what));
}

std::string Digest(const EVP_MD* kind, std::string_view bytes) {
  std::string digest(EVP_MD_get_size(kind), '\0');
  Require(EVP_Digest(In(bytes), bytes.size(), Out(digest), nullptr, kind, nullptr), "a digest");
  return digest;
}

bool IsUnreserved(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         Contains("-._~", {&c, 1});
}

}  // namespace

std::string Md5(std::string_view bytes) { return Digest(EVP_md5(), bytes); }
std::string Sha256(std::string_view bytes) { return Digest(EVP_sha256(), bytes); }

std::string HmacSha256(std::string_view key, std::string_view bytes) {
  std::string code(EVP_MD_get_size(EVP_sha256()), '\0');
  Require(HMAC(EVP_sha256(), In(key), static_cast<int>(key.size()), In(bytes), bytes.size(),
               Out(code), nullptr),
          "a signature");
  return code;
}

std::string Scrypt(std::string_view password, std::string_view salt, unsigned cost) {
  constexpr size_t kKeySize = 32;
  constexpr int kBlockSize = 8;
  constexpr int kLanes = 1;
  // Scrypt needs about 128 * block size * cost bytes: 16 MiB at the default cost of 16384. A cost
  // of 2^17 still fits this limit; 2^18 goes just past it and throws.
  constexpr size_t kMaxMemory = 256 << 20;
  std::string key(kKeySize, '\0');
  Require(EVP_PBE_scrypt(password.data(), password.size(), In(salt), salt.size(), cost, kBlockSize,
                         kLanes, kMaxMemory, Out(key), key.size()),
          "a password key");
  return key;
}

// CRYPTO_memcmp takes one length for both, so the sizes must match before it reads them.
bool SecretsEqual(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CRYPTO_memcmp(In(a), In(b), a.size()) == 0;
}

std::string SecureRandomBytes(size_t count) {
  std::string bytes(count, '\0');
  Require(RAND_bytes(Out(bytes), static_cast<int>(count)) == 1, "random bytes");
  return bytes;
}

std::string NewGuid() {
  std::string bytes = SecureRandomBytes(16);
  // The version and variant bits of a random UUID.
  bytes[6] = static_cast<char>((bytes[6] & 0x0f) | 0x40);
  bytes[8] = static_cast<char>((bytes[8] & 0x3f) | 0x80);
  std::string text = ToHex(bytes);
  // The positions count the hyphens already put in, so they must go in ascending order: 32 digits
  // become groups of 8, 4, 4, 4 and 12.
  for (const size_t position : {8, 13, 18, 23}) text.insert(position, "-");
  return text;
}

std::string ToHex(std::string_view bytes) {
  std::string text;
  for (const unsigned char byte : bytes) text += fmt::format("{:02x}", byte);
  return text;
}

std::string ToBase64(std::string_view bytes) {
  // Every three bytes, or part of three, become four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
  // OpenSSL's closing zero falls on the string's own terminator.
  std::string text((bytes.size() + 2) / 3 * 4, '\0');
  EVP_EncodeBlock(Out(text), In(bytes), static_cast<int>(bytes.size()));
  return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
  text = Trim(text);
  const size_t digits = text.find_last_not_of('=') + 1;
  const size_t padding = text.size() - digits;
  if (text.size() % 4 != 0 || padding > 2 || Contains(text.substr(0, digits), "=")) {
    return std::nullopt;
  }
  std::string bytes(text.size() / 4 * 3, '\0');
  const int size = EVP_DecodeBlock(Out(bytes), In(text), static_cast<int>(text.size()));
  // Refuses bad characters, and also text from which OpenSSL itself trimmed something and so
  // decoded less.
  if (size != static_cast<int>(bytes.size())) return std::nullopt;
  // OpenSSL counts padding as zero bytes: "QQ==" decodes to 3 bytes, and dropping 2 leaves "A".
  bytes.resize(bytes.size() - padding);
  return bytes;
}

std::string EscapeUrl(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    // The cast keeps bytes above 0x7f from turning negative, so 0xC3 becomes "%C3".
    escaped +=
        IsUnreserved(c) ? std::string(1, c) : fmt::format("%{:02X}", static_cast<unsigned char>(c));
  }
  return escaped;
}

std::string UnescapeUrl(std::string_view text) {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char byte = text[i];
    if (byte == '%' && i + 2 < text.size()) {
      const char* digits = &text[i + 1];
      unsigned char decoded = 0;
      // Both digits must have been used: in "%4G" the parse stops after the 4, so the "%" stays.
      if (std::from_chars(digits, digits + 2, decoded, 16).ptr == digits + 2) {
        byte = decoded;
        i += 2;
      }
    }
    plain += static_cast<char>(byte);
  }
  return plain;
}

}  // namespace tesslo
