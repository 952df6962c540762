/// Small sounds and videos made on the spot, and a measure of what the mix holds.
#pragma once

#include <string>

namespace tesslo {

/// The bytes of the file that `ffmpeg <arguments> file.<extension>` writes.
std::string Encode(const std::string& arguments, const std::string& extension);

/// A 440 Hz tone whose peak is kTonePeak, as "wav" or "ogg".
constexpr float kTonePeak = 0.125f;
std::string Tone(double seconds, const std::string& extension);

/// The loudest sample recorded since the last call; see Audio::StartRecording.
float TakePeak();

}  // namespace tesslo
