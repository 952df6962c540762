/*
 * Turns a running timer into animation positions and repeat counts, picks a random player's next
 * index, and moves a tapped spinner. The timing functions keep no state: the caller holds the
 * timer and the count. Spin keeps its speed between frames: Click raises it, and Step lowers it
 * and, once slow, steers the angle home and clears isPlaying.
 */
#include "books/animation_timing.h"

#include <algorithm>
#include <cmath>

namespace tesslo {
namespace {

bool Repeats(TweenStyle style) {
  return style == TweenStyle::Loop || style == TweenStyle::PingPongRepeat;
}

}  // namespace

float NormalizedTime(TweenStyle style, float timer, float length) {
  if (!(length > 0)) return 0;
  switch (style) {
    case TweenStyle::Once: return std::min(timer, length) / length;
    case TweenStyle::Loop: return std::fmod(timer, length) / length;
    default: {
      const float half = length / 2;
      const float phase = std::fmod(timer, length);
      // For a length of 2, half is 1: timer 0.5 gives 0.5, 1 gives 1, 1.5 gives 0.5 again and 2
      // gives 0.
      return (half - std::abs(phase - half)) / half;
    }
  }
}

std::optional<int> RepeatAt(TweenStyle style, float timer, float length, int iteration) {
  if (!Repeats(style)) return std::nullopt;
  if (!(length > 0)) return iteration + 1;
  const int count = static_cast<int>(std::floor(timer / length));
  return count != iteration ? std::optional(count) : std::nullopt;
}

bool RunIsOver(TweenStyle style, float timer, float length) {
  return !Repeats(style) && timer >= length;
}

int NextRandomIndex(int count, int last, const std::function<int(int, int)>& random) {
  if (count <= 0) return -1;
  if (count == 1) return 0;
  if (last < 0) return random(0, count);
  const int pick = random(0, count - 1);
  // Draws from one fewer and steps over `last`: with 3 animations and last 1, a draw of 0 stays 0
  // and a draw of 1 becomes 2.
  return pick >= last ? pick + 1 : pick;
}

float SpinAfterClick(float current, float perClick, float maxPerSecond) {
  const float speed = std::min(std::abs(current) + std::abs(perClick), maxPerSecond);
  return current < 0 ? -speed : speed;
}

void Spin::Click(const SpinSettings& settings) {
  isPlaying = true;
  currentRotation =
      SpinAfterClick(currentRotation, settings.rotationPerClick, settings.maxRotationPerSecond);
}

Spin::Frame Spin::Step(const SpinSettings& settings, float angle, float seconds) {
  constexpr float kFullTurn = 360;
  constexpr float kSameAngle = 1e-4f;
  if (!isPlaying) return {};
  const float direction = settings.rotationPerClick < 0 ? -1.0f : 1.0f;
  const float speed = std::clamp(std::abs(currentRotation) - settings.falloffSpeed * seconds, 0.0f,
                                 settings.maxRotationPerSecond);
  if (speed > settings.returnThreshold) {
    currentRotation = direction * speed;
    return {currentRotation * seconds, std::nullopt};
  }
  const float target = settings.returnTargetRotation;
  if (std::abs(angle - target) < kSameAngle) return {};
  // Keeps the spinner settling: falloff can only lower this speed next frame, so it stays at or
  // below the threshold until another click. The direction comes from rotationPerClick, not from
  // this sign.
  currentRotation = settings.returnThreshold;
  const float step = settings.returnThreshold * seconds;
  float settled = std::fmod(angle + direction * step, kFullTurn);
  if (settled < 0) settled += kFullTurn;
  // Either side of the target, across the full turn too.
  const float apart = std::fmod(std::abs(settled - target), kFullTurn);
  // At 45 degrees a second and 1/60 second a step is 0.75. From 358.75 that gives 359.5, which is
  // 359.5 from a target of 0 one way but 0.5 the other, so it lands.
  if (std::min(apart, kFullTurn - apart) <= step) {
    settled = target;
    currentRotation = 0;
    isPlaying = false;
  }
  return {0, settled};
}

}  // namespace tesslo
