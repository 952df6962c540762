/// How the sync splits what it sends: profile ids for the sibling apps' lists, and play-log lines
/// for the upload. Either goes out in batches of a limit from the master constants.
#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tesslo::DataSync {

/// A batch size when the master constant is missing, not a whole number, or below 1.
inline constexpr int kDefaultBatchSize = 20;

int BatchSizeFrom(std::optional<std::string_view> masterText);

/// `items` in order, in batches of `size` (a size below 1 counts as the default). A failed batch is
/// sent again whole, so the server may see an accepted batch twice when a later one breaks off.
template <class Item>
std::vector<std::vector<Item>> Batches(std::span<const Item> items, int size) {
  const size_t step = static_cast<size_t>(size < 1 ? kDefaultBatchSize : size);
  std::vector<std::vector<Item>> batches;
  for (size_t start = 0; start < items.size(); start += step) {
    const size_t end = std::min(items.size(), start + step);
    batches.emplace_back(items.begin() + start, items.begin() + end);
  }
  return batches;
}

}  // namespace tesslo::DataSync
