/*
 * Draws every number from one shared, replaceable generator.
 */
#include "engine/core/random.h"

#include <random>

namespace tesslo::Random {
namespace {

std::function<uint64_t()> next = std::mt19937_64(std::random_device()());

}  // namespace

void Seed(uint64_t seed) { next = std::mt19937_64(seed); }
void Use(std::function<uint64_t()> source) { next = std::move(source); }

// The standard distributions differ between library versions; these sums keep seeds portable.
int Int(int min, int max) {
  if (max <= min) return min;
  // Widened first, since the span between two ints can overflow an int.
  const auto count = static_cast<uint64_t>(int64_t{max} - min);
  return static_cast<int>(min + static_cast<int64_t>(next() % count));
}

float Float(float min, float max) {
  // 24 bits, which a float holds exactly.
  constexpr uint32_t kSteps = (1 << 24) - 1;
  return min + (max - min) * (static_cast<float>(next() & kSteps) / kSteps);
}

// Float can return exactly 1, so certainty needs its own test.
bool Chance(float probability) { return probability >= 1 || Float(0, 1) < probability; }

}  // namespace tesslo::Random
