/*
 * Parses written notes into a `Track` whose times are measured in bars. `ReadBars` splits the text
 * into bars and steps, and `Track::Read` gives the steps of a bar equal shares of it. A step is a
 * rest ".", a hold "-", or one or more notes joined by "+", with "!" as an accent. Note names go
 * through `KeyOf`, while drum names are looked up in a table.
 */
#include "tools/pack/sound/notation.h"

#include <sstream>

#include "engine/core/strings.h"
#include "tools/pack/common/settings.h"

namespace tesslo {
namespace {

struct Numbered {
  std::string_view name;
  int number;
};

// The numbers are those of General MIDI, counted from 0.
// clang-format off
constexpr Numbered kInstruments[] = {
    {"piano", 0}, {"electric-piano", 4}, {"celesta", 8}, {"glockenspiel", 9}, {"music-box", 10},
    {"vibraphone", 11}, {"marimba", 12}, {"xylophone", 13}, {"bells", 14}, {"organ", 16},
    {"accordion", 21}, {"harmonica", 22}, {"guitar", 24}, {"steel-guitar", 25}, {"bass", 32},
    {"violin", 40}, {"cello", 42}, {"pizzicato", 45}, {"harp", 46}, {"timpani", 47},
    {"strings", 48}, {"choir", 52}, {"voice", 53}, {"trumpet", 56}, {"trombone", 57}, {"tuba", 58},
    {"horn", 60}, {"brass", 61}, {"oboe", 68}, {"bassoon", 70}, {"clarinet", 71}, {"piccolo", 72},
    {"flute", 73}, {"recorder", 74}, {"pan-flute", 75}, {"whistle", 78}, {"ocarina", 79},
    {"square", 80}, {"pad", 89}, {"banjo", 105}, {"kalimba", 108}, {"steel-drums", 114},
    {"woodblock", 115}, {"seashore", 122}, {"birds", 123}, {"applause", 126},
    {"drums", Track::kDrums}};

// These are General MIDI percussion keys, used as they stand: the octave shift is not added to
// them.
constexpr Numbered kDrumKeys[] = {
    {"kick", 36}, {"stick", 37}, {"snare", 38}, {"clap", 39}, {"hat", 42}, {"tom", 45},
    {"crash", 49}, {"ride", 51}, {"tambourine", 54}, {"cowbell", 56}, {"bongo", 60}, {"conga", 63},
    {"shaker", 70}, {"claves", 75}, {"block", 76}, {"triangle", 81}};
// clang-format on

constexpr int kOctave = 12;

/// "C4", "F#3" or "Bb5".
int KeyOf(std::string_view name, const SourceNode& where) {
  // The position of a letter is its distance from C in semitones, with the spaces standing for the
  // black keys.
  constexpr std::string_view kScale = "C D EF G A B";
  const size_t letter = name.empty() ? name.npos : kScale.find(name[0]);
  const char sign = name.size() == 3 ? name[1] : ' ';
  const bool isNote = letter != name.npos && (name.size() == 2 || sign == '#' || sign == 'b') &&
                      name.back() >= '0' && name.back() <= '8';
  if (!isNote) where.Fail("expected a note such as C4 or F#5, not " + std::string(name));
  // C4 is (4 + 1) * 12 + 0 = 60, and Bb5 is 6 * 12 + 11 - 1 = 82.
  return (name.back() - '0' + 1) * kOctave + static_cast<int>(letter) + (sign == '#') -
         (sign == 'b');
}

/// The steps of each bar, with "%" spelled out.
std::vector<std::vector<std::string>> ReadBars(const SourceNode& notes) {
  std::vector<std::vector<std::string>> bars;
  // A line break ends a bar just as "|" does. Empty bars are dropped below, so having both at the
  // end of a line adds nothing.
  for (const std::string& bar : Split(ReplaceAll(notes.Text(), "\n", "|"), '|')) {
    std::istringstream stream(bar);
    std::vector<std::string> steps;
    for (std::string step; stream >> step;) steps.push_back(step);
    // The previous bar is already spelled out, so several "%" in a row work. In the first bar
    // there is nothing to repeat, and "%" is left to be read as a note name.
    if (steps == std::vector<std::string>{"%"} && !bars.empty()) steps = bars.back();
    if (!steps.empty()) bars.push_back(std::move(steps));
  }
  if (bars.empty()) notes.Fail("there are no notes");
  return bars;
}

}  // namespace

Track Track::Read(const SourceNode& source) {
  const SourceNode& instrument = source.Require("instrument");
  const SourceNode& written = source.Require("notes");
  const int shift = kOctave * static_cast<int>(NumberOr(source, "octave", 0, -3, 3));
  Track track{.program = Choose(kInstruments, instrument.Text(), instrument).number,
              .volume = static_cast<float>(NumberOr(source, "volume", 1, 0, 1)),
              .pan = static_cast<float>(NumberOr(source, "pan", 0, -1, 1))};
  // Index of the first note of the latest chord, which "-" lengthens. It outlives the bar, so in
  // "C4 - | - E4" the C4 lasts 0.5 + 0.5 + 0.5 bars.
  size_t firstSounding = 0;
  for (const std::vector<std::string>& steps : ReadBars(written)) {
    const double length = 1.0 / static_cast<double>(steps.size());
    for (size_t index = 0; index < steps.size(); ++index) {
      std::string_view step = steps[index];
      if (step == "-") {
        for (size_t i = firstSounding; i < track.notes.size(); ++i) track.notes[i].length += length;
        continue;
      }
      // Set before the rest is skipped, so that a "-" after a rest finds no notes to lengthen.
      firstSounding = track.notes.size();
      if (step == ".") continue;
      const bool isAccented = step.ends_with('!');
      // Removes one character or none. The accent then holds for the whole chord, as in "C4+E4!".
      step.remove_suffix(isAccented);
      for (const std::string& name : Split(step, '+')) {
        const int key = track.program == kDrums ? Choose(kDrumKeys, name, written).number
                                                : KeyOf(name, written) + shift;
        // `track.bars` still counts only the finished bars: the second of four steps in the third
        // bar starts at 2.25.
        const double start = track.bars + static_cast<double>(index) * length;
        track.notes.push_back({start, length, key, isAccented});
      }
    }
    ++track.bars;
  }
  return track;
}

}  // namespace tesslo
