/*
 * Edits interleaved samples and encodes them as Ogg Vorbis. Times become frames through `FrameAt`,
 * and a frame holds one value for each channel, so positions in `values` are frames times
 * `channels`. `Trim` and `Level` judge a sound relative to its own peak, and `Level` also bends
 * high peaks through `Limited`. `EncodeVorbis` feeds the finished samples in chunks to
 * `VorbisEncoder`, which collects the pages in `bytes`.
 */
#include "tools/pack/sound/samples.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace tesslo {
namespace {

/// As fractions of the highest peak.
constexpr float kSilence = 0.008f;
constexpr float kPause = 0.03f;
/// Kept around a trimmed sound, and faded, so that soft consonants and decays survive.
constexpr double kLeadSeconds = 0.03;
constexpr double kTailSeconds = 0.08;
constexpr double kLoudnessWindowSeconds = 0.02;
/// Peaks above the knee bend towards the ceiling, which leaves the encoder room.
constexpr float kKnee = 0.55f;
constexpr float kCeiling = 0.82f;
// The scale of libvorbis runs from -0.1 to 1; more quality means more bytes.
constexpr float kVorbisQuality = 0.4f;

float PeakOf(const std::vector<float>& values) {
  float peak = 0;
  for (const float value : values) peak = std::max(peak, std::abs(value));
  return peak;
}

/// The root mean square, leaving pauses out.
double LoudnessOf(const Samples& samples) {
  // A whole number of frames, so each window covers all channels alike.
  const size_t window = samples.FrameAt(kLoudnessWindowSeconds) * samples.channels;
  const double pause = std::pow(kPause * PeakOf(samples.values), 2);
  double sum = 0;
  size_t count = 0;
  for (size_t start = 0; start < samples.values.size(); start += window) {
    const size_t end = std::min(start + window, samples.values.size());
    double energy = 0;
    for (size_t i = start; i < end; ++i) energy += samples.values[i] * samples.values[i];
    // `pause` is a squared amplitude, so it is scaled by the number of values instead of taking a
    // root for each window. Full silence has both sides at 0 and is skipped too, which leaves
    // `count` at 0.
    if (energy <= pause * static_cast<double>(end - start)) continue;
    sum += energy;
    count += end - start;
  }
  return count == 0 ? 0 : std::sqrt(sum / static_cast<double>(count));
}

// Values up to 0.55 pass unchanged, and larger ones approach 0.82: an input of 1 has an excess of
// 0.45 and comes out near 0.80. The curve leaves the knee with slope 1, so there is no audible
// corner.
float Limited(float value) {
  constexpr float kRoom = kCeiling - kKnee;
  const float excess = std::abs(value) - kKnee;
  return excess <= 0 ? value : std::copysign(kKnee + kRoom * std::tanh(excess / kRoom), value);
}

// The constructor writes the headers, `Write` adds audio, and a last `Write` without frames
// completes `bytes`. The library's structures point at each other, so the encoder cannot be
// copied, and they are cleared in the reverse order of their set-up.
class VorbisEncoder {
 public:
  VorbisEncoder(int channels, int rate) {
    vorbis_info_init(&info_);
    if (vorbis_encode_init_vbr(&info_, channels, rate, kVorbisQuality) != 0) {
      throw std::runtime_error("Vorbis does not take this sample rate");
    }
    vorbis_analysis_init(&state_, &info_);
    vorbis_block_init(&state_, &block_);
    // A fixed serial number keeps the bytes the same from build to build.
    ogg_stream_init(&stream_, 1);
    vorbis_comment comment{};
    ogg_packet headers[3];
    vorbis_analysis_headerout(&state_, &comment, &headers[0], &headers[1], &headers[2]);
    for (ogg_packet& header : headers) ogg_stream_packetin(&stream_, &header);
    // Flushing ends the page after the headers, since Vorbis audio has to begin on a fresh one.
    TakePages(ogg_stream_flush);
  }
  VorbisEncoder(const VorbisEncoder&) = delete;
  ~VorbisEncoder() {
    ogg_stream_clear(&stream_);
    vorbis_block_clear(&block_);
    vorbis_dsp_clear(&state_);
    vorbis_info_clear(&info_);
  }

  /// No frames end the stream.
  void Write(const float* values, int frames) {
    // The library wants one plane for each channel, so the interleaved values are spread out here.
    // With no frames `values` is never read and may be null.
    float** planes = vorbis_analysis_buffer(&state_, frames);
    for (int frame = 0; frame < frames; ++frame) {
      for (int channel = 0; channel < info_.channels; ++channel) planes[channel][frame] = *values++;
    }
    vorbis_analysis_wrote(&state_, frames);
    while (vorbis_analysis_blockout(&state_, &block_) == 1) {
      ogg_packet packet;
      vorbis_analysis(&block_, &packet);
      ogg_stream_packetin(&stream_, &packet);
      // Decoders tell a sound's exact length only when its last page is not also its first.
      TakePages(std::exchange(isFirstBlock_, false) ? ogg_stream_flush : ogg_stream_pageout);
    }
  }

  std::string bytes;

 private:
  // `ogg_stream_flush` forces out a page that is not full, while `ogg_stream_pageout` waits for
  // enough data or for the end of the stream.
  void TakePages(int (*next)(ogg_stream_state*, ogg_page*)) {
    for (ogg_page page; next(&stream_, &page) != 0;) {
      bytes.append(reinterpret_cast<const char*>(page.header), page.header_len);
      bytes.append(reinterpret_cast<const char*>(page.body), page.body_len);
    }
  }

  vorbis_info info_;
  vorbis_dsp_state state_;
  vorbis_block block_;
  ogg_stream_state stream_;
  bool isFirstBlock_ = true;
};

}  // namespace

// Rounds to the nearest frame. `seconds` must not be negative, as the result is unsigned.
size_t Samples::FrameAt(double seconds) const { return std::llround(seconds * rate); }

// Extends the sound where needed and never shortens it. Nothing is converted, so `other` must have
// the same rate and channels. Sums may go beyond 1 until `Level` is called.
void Samples::Mix(const Samples& other, double atSeconds, float volume) {
  const size_t offset = FrameAt(atSeconds) * channels;
  values.resize(std::max(values.size(), offset + other.values.size()));
  for (size_t i = 0; i < other.values.size(); ++i) values[offset + i] += other.values[i] * volume;
}

Samples Samples::ToMono() const {
  Samples mono{rate, 1, std::vector<float>(Frames())};
  // Averages the channels: a sound that is equal in both keeps its level, and one in a single
  // channel of two is halved.
  const float share = 1.0f / static_cast<float>(channels);
  for (size_t i = 0; i < values.size(); ++i) mono.values[i / channels] += values[i] * share;
  return mono;
}

// Returns the seconds removed from the start, so that a caller can shift times that refer to the
// sound.
double Samples::Trim(bool alsoStart) {
  const auto sounds = [silence = kSilence * PeakOf(values)](float value) {
    return std::abs(value) > silence;
  };
  // `last` is one past the sound: in mono, loud values from 3 to 9 give 3 and 10.
  const size_t first = (std::ranges::find_if(values, sounds) - values.begin()) / channels;
  const size_t last =
      (values.rend() - std::find_if(values.rbegin(), values.rend(), sounds)) / channels;
  // In a silent sound nothing is found, so `first` is the end and `last` is 0. The values then
  // stay as they are.
  if (first >= last) return 0;
  // Taking the smaller of the two keeps the unsigned subtraction from wrapping when the sound
  // begins early.
  const size_t start = alsoStart ? first - std::min(first, FrameAt(kLeadSeconds)) : 0;
  const size_t end = std::min(Frames(), last + FrameAt(kTailSeconds));
  const auto scale = [&](size_t frame, size_t step, size_t steps) {
    for (int channel = 0; channel < channels; ++channel) {
      values[frame * channels + channel] *= static_cast<float>(step) / static_cast<float>(steps);
    }
  };
  // Rises from 0 towards full level at `first`. When the start is kept, this fade covers
  // everything before the sound.
  for (size_t frame = start; frame < first; ++frame) scale(frame, frame - start, first - start);
  for (size_t frame = last; frame < end; ++frame) scale(frame, end - frame - 1, end - last);
  // The tail goes first, because `end` counts from the original beginning.
  values.resize(end * channels);
  values.erase(values.begin(), values.begin() + static_cast<ptrdiff_t>(start * channels));
  return static_cast<double>(start) / rate;
}

void Samples::WrapAt(double seconds) {
  const size_t size = FrameAt(seconds) * channels;
  // Adds what rings past the end onto the beginning, so that the sound can loop without a gap.
  // With a size of 8, value 9 lands on 1. A shorter sound is padded with silence instead.
  for (size_t i = size; i < values.size(); ++i) values[i % size] += values[i];
  values.resize(size);
}

void Samples::Level(double decibels) {
  const double now = LoudnessOf(*this);
  if (now == 0) return;
  // Decibels are relative to an amplitude of 1: -20 asks for 0.1, so a loudness of 0.05 gets a
  // gain of 2. Limiting comes after the gain, so a sound with high peaks ends up slightly quieter
  // than asked.
  const auto gain = static_cast<float>(std::pow(10, decibels / 20) / now);
  for (float& value : values) value = Limited(value * gain);
}

std::string Samples::EncodeVorbis() const {
  constexpr size_t kChunkFrames = 4096;
  VorbisEncoder encoder(channels, rate);
  for (size_t frame = 0; frame < Frames(); frame += kChunkFrames) {
    // 10000 frames are written as 4096, 4096 and 1808.
    const size_t count = std::min(kChunkFrames, Frames() - frame);
    encoder.Write(&values[frame * channels], static_cast<int>(count));
  }
  // Marks the end of the stream, which brings out the last blocks and the final page.
  encoder.Write(nullptr, 0);
  return std::move(encoder.bytes);
}

}  // namespace tesslo
