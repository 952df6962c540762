/// The shuffle that the games use for their offers: as many swaps of two drawn places as there are
/// places, a swap of a place with itself doing nothing.
#pragma once

#include <vector>

namespace tesslo {

/// A shuffled order of `count` places.
std::vector<int> SwapShuffledOrder(int count);

/// The list in a swap-shuffled order.
template <class T>
std::vector<T> SwapShuffled(const std::vector<T>& list) {
  std::vector<T> shuffled;
  shuffled.reserve(list.size());
  for (const int place : SwapShuffledOrder(static_cast<int>(list.size()))) {
    shuffled.push_back(list[place]);
  }
  return shuffled;
}

}  // namespace tesslo
