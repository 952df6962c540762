/// The one source of chance in play. A seed makes a whole run repeatable. Not for secrets.
#pragma once

#include <cstdint>
#include <functional>
#include <iterator>
#include <stdexcept>

namespace tesslo::Random {

void Seed(uint64_t seed);
/// Replaces the generator; `source` gives 64 uniform bits a call.
void Use(std::function<uint64_t()> source);

/// From `min` up to but not including `max`; `min` when that range is empty.
int Int(int min, int max);
/// From `min` to `max`, both included.
float Float(float min, float max);
bool Chance(float probability = 0.5f);

/// Throws when there is nothing to pick.
template <class List>
const auto& Pick(const List& list) {
  if (std::empty(list)) throw std::out_of_range("picked from an empty list");
  return list[Int(0, static_cast<int>(std::size(list)))];
}

}  // namespace tesslo::Random
