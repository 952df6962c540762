/*
 * Renders an effect from its layers and encodes the result under a cache key made from the
 * effect's canonical text. Each layer becomes a sweep, filtered noise or notes, is brought to a
 * common loudness, and is then mixed in at its own time and volume. `Shape` calls the sweep and
 * noise generators once per sample in time order, which they rely on because they carry phase or
 * filter state from one call to the next.
 */
#include "tools/pack/sound/effect.h"

#include <array>
#include <cmath>
#include <numbers>
#include <random>

#include "tools/pack/common/settings.h"
#include "tools/pack/sound/orchestra.h"

namespace tesslo {
namespace {

// Begins every cache key here, so a new text gives every effect a new key.
constexpr char kConverter[] = "effect 1";
constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kMaxSeconds = 30;
constexpr double kVibratoHertz = 14;
/// Every layer is this loud before its own volume, whatever it is made of.
constexpr double kLayerDecibels = -24;

struct Wave {
  std::string_view name;
  /// The strength of the first harmonics; stopping there keeps a buzz from turning harsh.
  std::array<double, 5> harmonics;
};
// The first entry is the default wave. Harmonics that are not listed are zero.
constexpr Wave kWaves[] = {{"sine", {1}},
                           {"triangle", {1, 0, -1.0 / 9, 0, 1.0 / 25}},
                           {"square", {1, 0, 1.0 / 3, 0, 1.0 / 5}},
                           {"saw", {1, 1.0 / 2, 1.0 / 3, 1.0 / 4, 1.0 / 5}}};

/// One frequency, or several that it glides through at an even pace.
class Glide {
 public:
  explicit Glide(const SourceNode& source) {
    for (const SourceNode& stop : source.IsList() ? source.children : std::vector{source}) {
      stops_.push_back(NumberWithin(stop, 20, 12000));
    }
    if (stops_.empty()) source.Fail("expected frequencies");
  }

  // Interpolates by ratio, so equal times cover equal musical intervals. With stops 100, 400 and
  // 200, progress 0.25 is place 0.5 and gives 100 * 4^0.5 = 200 Hz. Clamping `to` keeps a single
  // stop, or progress 1, inside the list.
  double HertzAt(double progress) const {
    const double place = progress * static_cast<double>(stops_.size() - 1);
    const auto from = static_cast<size_t>(place);
    const size_t to = std::min(from + 1, stops_.size() - 1);
    return stops_[from] * std::pow(stops_[to] / stops_[from], place - static_cast<double>(from));
  }

 private:
  std::vector<double> stops_;
};

/// Calls `next(progress, seconds)` for each sample, and shapes the result: it swells for `attack`
/// seconds and then dies away.
template <class Next>
Samples Shape(const SourceNode& layer, double length, Next next) {
  constexpr double kClicklessAttack = 0.003;
  const double attack = NumberOr(layer, "attack", kClicklessAttack, 0.001, length);
  const double decay = NumberOr(layer, "decay", 2, 0.1, 10);
  Samples samples;
  samples.values.resize(samples.FrameAt(length));
  for (size_t i = 0; i < samples.values.size(); ++i) {
    const double time = static_cast<double>(i) / samples.rate;
    // `time` stays below `length`, so the base of the power is positive. When `attack` equals
    // `length` the first branch always applies and the division by zero is never reached.
    const double level =
        time < attack ? time / attack : std::pow((length - time) / (length - attack), decay);
    samples.values[i] = static_cast<float>(level * next(time / length, time));
  }
  return samples;
}

Samples PlaySweep(const SourceNode& layer, double length) {
  layer.AllowOnly({"sweep", "wave", "vibrato", "attack", "decay", "at", "length", "volume"});
  const Glide glide(layer.Require("sweep"));
  const SourceNode* name = layer.Find("wave");
  const Wave& wave = name ? Choose(kWaves, name->Text(), *name) : kWaves[0];
  const double vibrato = NumberOr(layer, "vibrato", 0, 0, 12);
  double phase = 0;
  return Shape(layer, length, [&](double progress, double time) {
    // `vibrato` is in semitones to either side: 12 swings the pitch between half and double.
    const double bend = std::exp2(vibrato / 12 * std::sin(kTurn * kVibratoHertz * time));
    // Adds up the phase step by step, because computing it from `time` and the current frequency
    // would make the wave jump as the pitch glides.
    phase += kTurn * glide.HertzAt(progress) * bend / Samples::kDefaultRate;
    double value = 0;
    double multiple = 0;
    for (const double strength : wave.harmonics) value += strength * std::sin(++multiple * phase);
    return value;
  });
}

/// White noise through a band-pass filter whose centre glides.
Samples PlayNoise(const SourceNode& layer, double length) {
  layer.AllowOnly({"noise", "attack", "decay", "at", "length", "volume"});
  constexpr double kDamping = 0.7;
  const Glide glide(layer.Require("noise"));
  // Keeps its default seed, so the same layer gives the same noise in each run.
  std::mt19937 random;
  double band = 0;
  double low = 0;
  return Shape(layer, length, [&](double progress, double) {
    const double white = 2.0 * static_cast<double>(random()) / std::mt19937::max() - 1;
    const double gain = std::tan(kTurn / 2 * glide.HertzAt(progress) / Samples::kDefaultRate);
    // `band` and `low` must still hold the state left by the previous sample here; they are
    // updated only afterwards. A smaller damping would narrow the band that passes.
    const double out = (band + gain * (white - low)) / (1 + gain * (gain + kDamping));
    band = 2 * out - band;
    low += 2 * gain * out;
    return out;
  });
}

Samples PlayNotes(const SourceNode& layer, double length) {
  layer.AllowOnly({"notes", "instrument", "octave", "at", "length", "volume"});
  const Track track = Track::Read(layer);
  // The whole notation is fitted into `length`: 4 bars in 2 seconds make bars of 0.5 seconds. The
  // ringing comes on top of that.
  return PlayTracks({&track, 1}, track.bars, length / track.bars).ToMono();
}

Samples Play(const SourceNode& effect) {
  if (effect.IsMap()) effect.AllowOnly({"layers", "gain"});
  Samples mix;
  for (const SourceNode& layer : (effect.IsMap() ? effect.Require("layers") : effect).List()) {
    const double length = NumberWithin(layer.Require("length"), 0.005, kMaxSeconds);
    // A layer with neither key is taken for notes, and then fails there if it lacks them.
    Samples part = layer.Find("sweep")   ? PlaySweep(layer, length)
                   : layer.Find("noise") ? PlayNoise(layer, length)
                                         : PlayNotes(layer, length);
    // Has to come before mixing, so that `volume` compares layers that are equally loud.
    part.Level(kLayerDecibels);
    mix.Mix(part, NumberOr(layer, "at", 0, 0, kMaxSeconds),
            static_cast<float>(NumberOr(layer, "volume", 1, 0, 1)));
  }
  if (mix.values.empty()) effect.Fail("there are no layers");
  // Only the end is cut, so a delay before the first layer is kept.
  mix.Trim(false);
  mix.Level(loudness::kEffects + (effect.IsMap() ? NumberOr(effect, "gain", 0, -30, 6) : 0));
  return mix;
}

}  // namespace

std::string RecordEffect(const SourceNode& effect, Cache& cache) {
  return cache.Get(kConverter + Canonical(effect), [&] { return Play(effect).EncodeVorbis(); });
}

}  // namespace tesslo
