// A kid's profile file: one line of fields.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "profiles/profile_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  tesslo::ProfileInfo profile(line);
  if (!profile.IsWellFormed()) return 0;
  // What the app does with a profile it keeps: shows it, sends it, and writes it back.
  profile.ToLine();
  profile.Fill<tesslo::ProfileCreateReq>();
  return 0;
}
