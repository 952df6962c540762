/*
 * Turns a progress from 0 to 1 into an eased share, and a time into a value on a keyed curve. The
 * enum lists every family as in, out and in-out, so an ease's position yields both the row of the
 * formula table and the mirroring to apply. Evaluate blends between the two keys around the time.
 */
#include "engine/anim/ease.h"

#include "engine/core/math.h"

namespace tesslo {
namespace {

float Bounce(float t) {
  constexpr float kGravity = 7.5625f;
  struct Arc {
    float end, middle, top;
  };
  constexpr Arc kArcs[] = {
      {1, 0, 0}, {2, 1.5f, 0.75f}, {2.5f, 2.25f, 0.9375f}, {3, 2.625f, 0.984375f}};
  constexpr float kSpan = 2.75f;
  // A t of 1 gives 2.75, still below the last end of 3, so for t up to 1 the search finds an arc.
  const Arc& arc = *std::ranges::find_if(kArcs, [t](Arc one) { return t * kSpan < one.end; });
  const float offset = t - arc.middle / kSpan;
  return kGravity * offset * offset + arc.top;
}

constexpr float kOvershoot = 1.70158f;

/// The "in" form of each family, in the order of Ease. The other two forms are its mirror images.
constexpr float (*kFamilies[])(float) = {
    [](float t) { return 1 - std::cos(t * kPi / 2); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return std::exp2(10 * (t - 1)); },
    [](float t) { return 1 - std::sqrt(1 - t * t); },
    [](float t) { return -std::exp2(10 * (t - 1)) * std::sin((t * 10 - 10.75f) * 2 * kPi / 3); },
    [](float t) { return t * t * ((kOvershoot + 1) * t - kOvershoot); },
    [](float t) { return 1 - Bounce(1 - t); },
};

}  // namespace

float Eased(Ease ease, float progress) {
  // Written so that NaN also gives 0. These early returns make the ends exact; InExpo's formula
  // alone gives 2^-10 at 0.
  if (!(progress > 0)) return 0;
  if (progress >= 1) return 1;
  if (ease == Ease::Step) return 0;
  if (ease <= Ease::Linear || ease > Ease::Step) return progress;

  // OutQuad is 4 places after InSine: row 1, form 1, so progress 0.5 gives 1 - 0.25 = 0.75.
  const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
  const auto in = kFamilies[index / 3];
  switch (index % 3) {
    case 0: return in(progress);
    case 1: return 1 - in(1 - progress);
    default: return progress < 0.5f ? in(2 * progress) / 2 : 1 - in(2 - 2 * progress) / 2;
  }
}

float Curve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  // Strictly later, so of two keys at one time the second counts from that time on, and the span
  // between the chosen keys is not zero.
  const auto next = std::ranges::find_if(keys, [time](const Key& key) { return key.time > time; });
  if (next == keys.begin()) return keys.front().value;
  if (next == keys.end()) return keys.back().value;

  // A cubic Bezier whose inner points follow the keys' slopes.
  const Key& last = next[-1];
  const float third = (next->time - last.time) / 3;
  const float t = InverseLerp(last.time, next->time, time);
  const float u = 1 - t;
  return u * u * u * last.value + 3 * u * u * t * (last.value + last.outSlope * third) +
         3 * u * t * t * (next->value - next->inSlope * third) + t * t * t * next->value;
}

}  // namespace tesslo
