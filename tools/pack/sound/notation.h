/// The notation of scores and effects, as docs/content.md describes it.
#pragma once

#include "tools/pack/scenes/source_node.h"

namespace tesslo {

struct Note {
  /// In bars.
  double start = 0;
  double length = 0;
  /// 60 is middle C.
  int key = 0;
  bool isAccented = false;

  bool operator==(const Note&) const = default;
};

/// What one instrument plays.
struct Track {
  /// The program of the drum kit, whose notes are named drums.
  static constexpr int kDrums = -1;

  /// Reads `instrument`, `notes`, `octave`, `volume` and `pan`.
  static Track Read(const SourceNode& source);

  int program = 0;
  float volume = 1;
  /// From -1, left, to 1.
  float pan = 0;
  int bars = 0;
  std::vector<Note> notes;
};

}  // namespace tesslo
