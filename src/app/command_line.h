/// The arguments that the app and its driver share.
#pragma once

#include <cstdint>
#include <optional>

#include "app/launch.h"

namespace tesslo {

/// Gives the exit code when the program has nothing more to do: after --help, or a mistake.
/// With `seed`, --seed is taken too, and with `startTime` --start-time.
std::optional<int> ReadCommandLine(int count, char** words, const std::string& description,
                                   LaunchArguments& arguments, uint64_t* seed = nullptr,
                                   int64_t* startTime = nullptr);

}  // namespace tesslo
