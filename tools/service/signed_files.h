/// Signed addresses, and the content files behind them.
#pragma once

#include <optional>

#include "tools/service/state.h"

namespace tesslo::server {

/// Where the content folder appears under the base URL.
inline constexpr std::string_view kContentRoot = "/content/";

namespace SignedFiles {

/// Takes an unsigned address, or a path inside the content folder. The file need not exist.
std::string Sign(const State& state, std::string_view address);
bool IsSigned(const State& state, const std::string& path, const std::string& expires,
              const std::string& signature);
/// None unless `path` leads to a file inside the content folder, links followed.
std::optional<std::string> Read(const std::string& contentDir, const std::string& path);

}  // namespace SignedFiles

}  // namespace tesslo::server
