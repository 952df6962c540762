/// The fault drivers run a short form under ctest and a long form by hand, which takes its size
/// and its seed from the environment.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

namespace tesslo {

/// The number that the variable holds, or `otherwise` when it is unset or empty.
inline uint64_t FromEnvironment(const char* name, uint64_t otherwise) {
  const char* value = std::getenv(name);
  return value && *value ? std::stoull(value) : otherwise;
}

}  // namespace tesslo
