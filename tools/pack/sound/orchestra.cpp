/*
 * Plays tracks through FluidSynth, each on the channel of its index, and returns interleaved
 * stereo. `EventsOf` lays the repeated tracks out as one sorted list of key events, and
 * `MakeSynth` prepares the instruments. `PlayTracks` then alternates between rendering up to an
 * event and sending it. The synthesizer only moves forward, so the events have to arrive in order
 * of time.
 */
#include "tools/pack/sound/orchestra.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

namespace tesslo {
namespace {

constexpr char kSoundFont[] = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr int kDrumBank = 128;
constexpr int kVolumeControl = 7;
constexpr int kPanControl = 10;
constexpr int kReverbControl = 91;
constexpr int kMaxControl = 127;
constexpr int kReverb = 45;
// Rendered after the last bar, so that released notes and reverb can fade.
constexpr double kRingSeconds = 2.5;
/// The part of its step that a note is held for, so that repeated notes are heard apart.
constexpr double kHold = 0.93;

// The order of the members is the sort order. At equal times a release must precede a press, or it
// would silence the same key just struck again.
struct KeyEvent {
  double seconds;
  /// 0 lets go, and so comes first.
  int velocity;
  int channel;
  int key;

  auto operator<=>(const KeyEvent&) const = default;
};

/// A player leans on the first note of a bar.
int VelocityOf(const Note& note) {
  constexpr int kPlain = 84;
  constexpr int kFirstInBar = 94;
  constexpr int kAccented = 112;
  if (note.isAccented) return kAccented;
  // Starts are in bars, so a whole number is the beginning of a bar.
  return note.start == std::floor(note.start) ? kFirstInBar : kPlain;
}

std::vector<KeyEvent> EventsOf(std::span<const Track> tracks, int bars, double barSeconds) {
  std::vector<KeyEvent> events;
  for (int channel = 0; channel < std::ssize(tracks); ++channel) {
    // A track of 2 bars in a piece of 8 starts at bars 0, 2, 4 and 6. Each track needs at least
    // one bar for this loop to advance, which `Track::Read` ensures.
    for (int bar = 0; bar < bars; bar += tracks[channel].bars) {
      for (const Note& note : tracks[channel].notes) {
        const double start = (bar + note.start) * barSeconds;
        events.push_back({start, VelocityOf(note), channel, note.key});
        // A quarter of a bar that lasts 2 seconds is held for 0.25 * 0.93 * 2 = 0.465 seconds.
        events.push_back({start + note.length * kHold * barSeconds, 0, channel, note.key});
      }
    }
  }
  std::ranges::sort(events);
  return events;
}

std::shared_ptr<fluid_synth_t> MakeSynth(std::span<const Track> tracks) {
  // The library's set-up and its cache of loaded instruments are shared by all threads.
  static std::mutex mutex;
  const std::scoped_lock lock(mutex);
  fluid_settings_t* settings = new_fluid_settings();
  fluid_settings_setnum(settings, "synth.sample-rate", Samples::kDefaultRate);
  fluid_settings_setint(settings, "synth.chorus.active", 0);
  fluid_settings_setint(settings, "synth.lock-memory", 0);
  fluid_synth_t* synth = new_fluid_synth(settings);
  const int font = fluid_synth_sfload(synth, kSoundFont, 0);
  // The synthesizer uses the settings, so it is deleted before them.
  const auto release = [settings](fluid_synth_t* done) {
    delete_fluid_synth(done);
    delete_fluid_settings(settings);
  };
  // Takes ownership before the check below, so that the exception frees both objects as well.
  const std::shared_ptr<fluid_synth_t> owner(synth, release);
  if (font == FLUID_FAILED) throw std::runtime_error(std::string(kSoundFont) + " is missing");

  for (int channel = 0; channel < std::ssize(tracks); ++channel) {
    const Track& track = tracks[channel];
    const bool isDrums = track.program == Track::kDrums;
    // Maps a share from 0 to 1 onto 0 to 127. A centred pan is 0.5, which rounds to 64.
    const auto control = [&](int number, double share) {
      fluid_synth_cc(synth, channel, number, static_cast<int>(std::lround(share * kMaxControl)));
    };
    // Naming the bank lets the drum kit sit on any track's channel. `kDrums` is only a marker and
    // is never sent as a program.
    fluid_synth_program_select(synth, channel, font, isDrums ? kDrumBank : 0,
                               isDrums ? 0 : track.program);
    // The volume control acts squared.
    control(kVolumeControl, std::sqrt(track.volume));
    control(kPanControl, (track.pan + 1) / 2);
    fluid_synth_cc(synth, channel, kReverbControl, kReverb);
  }
  return owner;
}

}  // namespace

Samples PlayTracks(std::span<const Track> tracks, int bars, double barSeconds) {
  const std::shared_ptr<fluid_synth_t> synth = MakeSynth(tracks);
  Samples samples{.channels = 2};
  const auto playUntil = [&](double seconds) {
    // Counts from the start of the piece rather than from the last event, so rounding errors do
    // not add up. Events that fall on the same frame render nothing between them.
    const size_t done = samples.Frames();
    const size_t wanted = samples.FrameAt(seconds);
    if (wanted <= done) return;
    samples.values.resize(wanted * 2);
    float* out = &samples.values[done * 2];
    // Left and right share one buffer, at offsets 0 and 1 with a stride of 2.
    fluid_synth_write_float(synth.get(), static_cast<int>(wanted - done), out, 0, 2, out, 1, 2);
  };
  for (const KeyEvent& event : EventsOf(tracks, bars, barSeconds)) {
    playUntil(event.seconds);
    // In MIDI, a press with velocity 0 is a release, so one call serves both kinds of event.
    fluid_synth_noteon(synth.get(), event.channel, event.key, event.velocity);
  }
  playUntil(bars * barSeconds + kRingSeconds);
  return samples;
}

}  // namespace tesslo
