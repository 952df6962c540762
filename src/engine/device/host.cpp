/*
 * Answers each question anew from environment variables, sysconf, statvfs and the kernel's power
 * supply files, and keeps no state between calls. Language, Battery and Space fall back to a
 * default when they find no answer.
 */
#include "engine/device/host.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/strings.h"
#include "engine/store/files.h"

namespace tesslo::Host {
namespace {

constexpr int64_t kMegabyte = 1 << 20;

/// Empty when the driver has no answer, which it may give as a read error.
std::string Attribute(const std::string& supply, std::string_view name) {
  try {
    return std::string(Trim(Files::Read(Files::Child(supply, name)).value_or("")));
  } catch (const FileError&) {
    return {};
  }
}

}  // namespace

// The first variable that names a language wins, cut at the encoding, the modifier or the next
// list entry: "ko_KR.UTF-8" gives "ko_KR", "fr:en" gives "fr". An empty one is passed over, but
// "C" or "POSIX" ends the search with "en".
std::string Language() {
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    const std::string_view locale = value ? value : "";
    const std::string_view language = locale.substr(0, locale.find_first_of(".@:"));
    if (language == "C" || language == "POSIX") break;
    if (!language.empty()) return std::string(language);
  }
  return "en";
}

int MemoryMegabytes() {
  return static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) / kMegabyte);
}

BatteryState Battery(const std::string& suppliesFolder) {
  for (const std::string& name : Files::ListFolders(suppliesFolder)) {
    const std::string supply = Files::Child(suppliesFolder, name);
    // The batteries of mice and keyboards have the scope "Device".
    if (Attribute(supply, "type") != "Battery" || Attribute(supply, "scope") == "Device") continue;
    // A supply without a numeric capacity is skipped for the next one; 83 becomes a level of 0.83.
    const std::optional<int> percent = ParseNumber<int>(Attribute(supply, "capacity"));
    if (!percent) continue;
    // Turns "Not charging" into the enumerator's name, NotCharging; a status that matches no name
    // becomes Unknown.
    const std::string status = ReplaceAll(Attribute(supply, "status"), "Not c", "NotC");
    return {static_cast<float>(std::clamp(*percent, 0, 100)) / 100,
            EnumFromName<BatteryStatus>(status).value_or(BatteryStatus::Unknown)};
  }
  return {};
}

StorageSpace Space(const std::string& folder) {
  struct statvfs volume{};
  // When this fails, as for a folder that does not exist, both sizes are 0.
  if (statvfs(folder.c_str(), &volume) != 0) return {};
  return {static_cast<int64_t>(volume.f_bavail * volume.f_frsize / kMegabyte),
          static_cast<int64_t>(volume.f_blocks * volume.f_frsize / kMegabyte)};
}

}  // namespace tesslo::Host
