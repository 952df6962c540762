/*
 * Makes a score into finished, encoded music and keeps it in the cache. The tracks are read and
 * checked before anything is played; the longest one then sets how many bars are played, and the
 * sound is looped or trimmed before it is levelled. The cache gets the playing as a callback,
 * under a key made from the score's canonical text.
 */
#include "tools/pack/sound/score.h"

#include <fmt/format.h>

#include "tools/pack/common/settings.h"
#include "tools/pack/sound/orchestra.h"

namespace tesslo {
namespace {

constexpr char kConverter[] = "score 1";

Samples Play(const SourceNode& score) {
  score.AllowOnly({"tempo", "beats", "loop", "gain", "tracks"});
  const double beatSeconds = 60 / NumberWithin(score.Require("tempo"), 20, 400);
  const double barSeconds = beatSeconds * NumberOr(score, "beats", 4, 1, 16);
  const std::vector<SourceNode>& written = score.Require("tracks").List();
  if (written.empty() || written.size() > kMaxTracks) {
    score.Fail(fmt::format("a score has 1 to {} tracks", kMaxTracks));
  }
  std::vector<Track> tracks;
  int bars = 0;
  for (const SourceNode& track : written) {
    track.AllowOnly({"instrument", "notes", "octave", "volume", "pan"});
    bars = std::max(bars, tracks.emplace_back(Track::Read(track)).bars);
  }
  // Each track must fill the piece a whole number of times: against a longest track of 8 bars, one
  // of 2 fits, and one of 3 leaves 2 over and fails.
  for (size_t i = 0; i < tracks.size(); ++i) {
    if (bars % tracks[i].bars == 0) continue;
    written[i].Fail(fmt::format("{} bars do not repeat evenly in {}", tracks[i].bars, bars));
  }

  Samples samples = PlayTracks(tracks, bars, barSeconds);
  if (BooleanOr(score, "loop", true)) {
    samples.WrapAt(bars * barSeconds);
  } else {
    samples.Trim(false);
  }
  samples.Level(loudness::kMusic + NumberOr(score, "gain", 0, -30, 15));
  return samples;
}

}  // namespace

std::string RecordScore(const SourceNode& score, Cache& cache) {
  return cache.Get(kConverter + Canonical(score), [&] { return Play(score).EncodeVorbis(); });
}

}  // namespace tesslo
