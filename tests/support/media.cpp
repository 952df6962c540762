/*
 * Makes media by running ffmpeg into a temporary folder and reading the result back, so ffmpeg has
 * to be on the path; TakePeak measures what the audio recording holds.
 */
#include "tests/support/media.h"

#include <fmt/core.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "engine/audio/audio.h"
#include "engine/store/files.h"
#include "tests/support/temp_dir.h"

namespace tesslo {

std::string Encode(const std::string& arguments, const std::string& extension) {
  const TempDir folder;
  const std::string file = folder / ("media." + extension);
  // The arguments reach the shell as they are, so a caller quotes whatever the shell would
  // otherwise split or expand.
  const std::string command = fmt::format("ffmpeg -nostdin -v error {} '{}'", arguments, file);
  if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
  // Read into memory here because the folder goes away on return.
  std::optional<std::string> bytes = Files::Read(file);
  if (!bytes) throw std::runtime_error("no output from: " + command);
  return std::move(*bytes);
}

std::string Tone(double seconds, const std::string& extension) {
  return Encode(fmt::format("-f lavfi -i sine=440:r=22050:d={}", seconds), extension);
}

float TakePeak() {
  float peak = 0;
  for (const StereoSample& sample : Audio::TakeRecording()) {
    // Both channels count by absolute value: -0.3 on the left beats 0.2 on the right. An empty
    // recording gives 0.
    peak = std::max({peak, std::abs(sample.left), std::abs(sample.right)});
  }
  return peak;
}

}  // namespace tesslo
