// Subtitle files, as a video's folder brings them.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "video/subtitle_srt_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  tesslo::SubtitleSrtParser parser;
  try {
    // Only invalid_argument counts as a refusal; another exception escapes and the fuzzer reports
    // it.
    parser.Load(text);
  } catch (const std::invalid_argument&) {
    return 0;
  }
  // Half-second steps from -1 to 29.5, so a time before zero is asked for too.
  for (double time = -1; time < 30; time += 0.5) parser.GetForTime(time);
  parser.FindSubtitleByTime(3);
  return 0;
}
