/*
 * Turns the master text into a usable batch size: "50" gives 50, "0" gives the default 20.
 */
#include "profiles/sync/batches.h"

#include "engine/core/strings.h"

namespace tesslo::DataSync {

int BatchSizeFrom(std::optional<std::string_view> masterText) {
  const std::optional<int> size = masterText ? ParseNumber<int>(*masterText) : std::nullopt;
  return size && *size >= 1 ? *size : kDefaultBatchSize;
}

}  // namespace tesslo::DataSync
