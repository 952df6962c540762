/*
 * Starts from the places in order and only swaps them, so each place appears exactly once; a count
 * of 0 or less gives an empty order.
 */
#include "games/common/swap_shuffle.h"

#include <algorithm>

#include "engine/core/random.h"

namespace tesslo {

std::vector<int> SwapShuffledOrder(int count) {
  std::vector<int> order(std::max(count, 0));
  for (int i = 0; i < count; ++i) order[i] = i;
  for (int swap = 0; swap < count; ++swap) {
    const int a = Random::Int(0, count);
    const int b = Random::Int(0, count);
    if (a != b) std::swap(order[a], order[b]);
  }
  return order;
}

}  // namespace tesslo
