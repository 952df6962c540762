/*
 * Makes addresses that expire, checks them, and reads the content files they lead to. `Sign` cuts
 * an address down to its path inside the content folder, then signs that path together with the
 * expiry time. `IsSigned` computes the same signature again, so it needs the path in that same
 * plain form, unescaped and without the content root.
 */
#include "tools/service/signed_files.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/strings.h"
#include "engine/store/digest.h"
#include "engine/store/files.h"

namespace tesslo::server {
namespace {

constexpr std::chrono::hours kLifetime{24};

std::string Signature(const State& state, const std::string& path, int64_t expires) {
  return ToHex(HmacSha256(state.signingKey, fmt::format("{} {}", expires, path)));
}

/// The app joins addresses loosely, so doubled slashes mean nothing.
std::vector<std::string> SegmentsOf(std::string_view address) {
  const size_t scheme = address.find("://");
  const bool hasHost = scheme != std::string_view::npos;
  std::vector<std::string> segments = Split(address.substr(hasHost ? scheme + 3 : 0), '/');
  // The first segment is the host. It has to go before the empty segments do, or an address with
  // an empty host would lose its first folder instead.
  if (hasHost) segments.erase(segments.begin());
  std::erase(segments, "");
  const bool hasRoot = !segments.empty() && "/" + segments.front() + "/" == kContentRoot;
  if (hasRoot && (hasHost || address.starts_with('/'))) segments.erase(segments.begin());
  return segments;
}

}  // namespace

std::string SignedFiles::Sign(const State& state, std::string_view address) {
  std::vector<std::string> segments = SegmentsOf(address);
  const int64_t expires = state.Now(kLifetime);
  const std::string signature = Signature(state, Join(segments, "/"), expires);
  // Escaping comes after signing, because the signature covers the plain path.
  std::ranges::transform(segments, segments.begin(), EscapeUrl);
  return fmt::format("{}{}{}?expires={}&signature={}", state.baseUrl, kContentRoot,
                     Join(segments, "/"), expires, signature);
}

bool SignedFiles::IsSigned(const State& state, const std::string& path, const std::string& expires,
                           const std::string& signature) {
  // A text that is no number becomes 0, a deadline long past.
  const int64_t deadline = ParseNumber<int64_t>(expires).value_or(0);
  return deadline > state.Now() && SecretsEqual(signature, Signature(state, path, deadline));
}

std::optional<std::string> SignedFiles::Read(const std::string& contentDir,
                                             const std::string& path) {
  if (!std::ranges::all_of(Split(path, '/'), Files::IsSafeSegment)) return std::nullopt;
  std::error_code missing;
  const std::string root = std::filesystem::canonical(contentDir, missing);
  const std::string file = std::filesystem::canonical(contentDir + "/" + path, missing);
  // The slash after `root` matters: without it, /srv/content would also match
  // /srv/content-old/a.png.
  if (missing || !file.starts_with(root + "/") || !Files::IsFile(file)) return std::nullopt;
  return Files::Read(file);
}

}  // namespace tesslo::server
