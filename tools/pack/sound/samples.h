/// Sound in memory, and the finishing that every recording gets.
#pragma once

#include <string>
#include <vector>

namespace tesslo {

/// How loud each kind of sound is made, in decibels of full scale while it sounds.
namespace loudness {
inline constexpr double kSpeech = -17;
inline constexpr double kEffects = -20;
inline constexpr double kMusic = -29;
}  // namespace loudness

struct Samples {
  static constexpr int kDefaultRate = 44100;

  size_t Frames() const { return values.size() / channels; }
  double Seconds() const { return static_cast<double>(Frames()) / rate; }
  size_t FrameAt(double seconds) const;

  /// Adds `other`, which has the same rate and channels, growing as needed.
  void Mix(const Samples& other, double atSeconds, float volume);
  Samples ToMono() const;
  /// Cuts the silence from the end, and from the start if asked. Gives the seconds cut there.
  double Trim(bool alsoStart);
  /// Lays what rings on after `seconds` over the start, so that the sound loops without a seam.
  void WrapAt(double seconds);
  /// Brings the parts that sound to that loudness, rounding off any peak that would clip.
  void Level(double decibels);

  std::string EncodeVorbis() const;

  int rate = kDefaultRate;
  int channels = 1;
  /// Interleaved, from -1 to 1.
  std::vector<float> values;
};

}  // namespace tesslo
