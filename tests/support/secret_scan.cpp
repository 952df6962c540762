/*
 * Collects secret values, then searches logs and files for them as plain substrings.
 * AddFromJournal walks parsed JSON and passes what it finds to Add, which drops short values and
 * keeps the rest in a set. InLog and InFiles share Look, so they find just the secrets added
 * before the call; signed addresses are found even when none was added.
 */
#include "tests/support/secret_scan.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <regex>

#include "engine/core/json.h"
#include "engine/core/strings.h"
#include "engine/store/files.h"

namespace tesslo {
namespace {

/// Long enough that a match is no chance.
constexpr size_t kShortest = 6;

// A key counts when one of the words is anywhere in it, whatever the case: "accessToken" becomes
// "accesstoken", which holds "token".
bool IsSecretKey(const std::string& key) {
  // A sign-in's id names it in every learning event; it lets nobody in.
  if (key == "sessionId") return false;
  const std::string lower = ToLowerAscii(key);
  for (const char* word : {"token", "session", "code", "pw", "pass", "secret", "signature"}) {
    if (Contains(lower, word)) return true;
  }
  return false;
}

void Collect(const Json& value, SecretScan& scan) {
  if (!value.is_object() && !value.is_array()) return;
  for (auto it = value.begin(); it != value.end(); ++it) {
    // Strings under a telling key are taken; objects and arrays are searched further, even under
    // such a key.
    if (value.is_object() && it->is_string() && IsSecretKey(it.key())) {
      scan.Add(it->get<std::string>());
    } else {
      Collect(*it, scan);
    }
  }
}

}  // namespace

void SecretScan::AddFromJournal(const std::vector<std::string>& bodies) {
  for (const std::string& body : bodies) {
    // With exceptions turned off, a body that is not JSON comes back as discarded and is passed
    // over.
    const Json parsed = Json::parse(body, nullptr, false);
    if (!parsed.is_discarded()) Collect(parsed, *this);
  }
}

void SecretScan::Add(const std::string& secret) {
  if (secret.size() >= kShortest && secret != "***") secrets_.insert(secret);
}

std::vector<std::string> SecretScan::InLog(const std::vector<std::string>& lines) const {
  std::vector<std::string> found;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Lines are numbered from 1. The quote is cut to 160 characters, but the whole line is
    // searched.
    Look("log line " + std::to_string(i + 1) + " \"" + lines[i].substr(0, 160) + "\"", lines[i],
         found);
  }
  return found;
}

std::vector<std::string> SecretScan::InFiles(
    const std::string& dataDir, const std::function<bool(const std::string&)>& isAllowed) const {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDir)) {
    // The relative path is what isAllowed is asked about and what a finding names: under /d, the
    // file /d/a/b.json is "a/b.json".
    const std::string file = entry.path().lexically_relative(dataDir);
    if (entry.is_regular_file() && !isAllowed(file))
      Look(file, Files::Read(entry.path()).value_or(""), found);
  }
  return found;
}

void SecretScan::Look(const std::string& where, const std::string& text,
                      std::vector<std::string>& found) const {
  for (const std::string& secret : secrets_) {
    if (text.find(secret) != std::string::npos)
      found.push_back(fmt::format("{}: {}", where, secret));
  }
  // Needs at least 16 hex digits, so a masked signature such as "signature=***" is not reported.
  // One finding is made per text, however many addresses it holds.
  static const std::regex kSigned(R"([?&]signature=[0-9a-fA-F]{16,})");
  if (std::smatch match; std::regex_search(text, match, kSigned)) {
    found.push_back(where + ": a signed address");
  }
}

}  // namespace tesslo
