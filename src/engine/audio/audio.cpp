/*
 * Passes channels to one of two mixers: the recorder's, which renders into memory, or the
 * speakers'. Once a recorder exists it takes every channel.
 */
#include "engine/audio/audio.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/speakers.h"
#include "engine/core/clock.h"

namespace tesslo::Audio {
namespace {

/// By then the first picture is up, and the device is ready before the first tap.
constexpr int64_t kFrameToOpenSpeakers = 3;

class Recorder {
 public:
  void CatchUp() {
    // Counted from the start and not from the last call, so rounding never adds up. At 44,100
    // samples a second, a frame of 1/60 s makes 735 due.
    const auto due = static_cast<size_t>((Clock::RealTime() - start_) * Mixer::kMemorySampleRate);
    while (rendered_ < due) {
      // Fed anew before each block, and a block never exceeds kMostRendered.
      for (std::string& failure : mixer.Feed()) Log::Write(LogLevel::Error, std::move(failure));
      const size_t count = std::min(due - rendered_, Mixer::kMostRendered);
      samples.resize(samples.size() + count);
      mixer.Render(std::span(samples).last(count));
      rendered_ += count;
    }
  }

  Mixer mixer{Mixer::Output::Memory};
  std::vector<StereoSample> samples;

 private:
  double start_ = Clock::RealTime();
  size_t rendered_ = 0;
};

std::unique_ptr<Speakers> speakers;
std::unique_ptr<Recorder> recorder;

Speakers& OpenSpeakers() {
  if (!speakers) speakers = std::make_unique<Speakers>();
  return *speakers;
}

}  // namespace

Event<AudioClip>& ClipStarted() {
  static Event<AudioClip> event;
  return event;
}

void StartRecording() {
  if (!Clock::IsStepped()) throw std::logic_error("recording needs a stepped clock");
  // A second call keeps the running recording.
  if (!recorder) recorder = std::make_unique<Recorder>();
  AudioSource::SendAll();
}

std::vector<StereoSample> TakeRecording() {
  if (!recorder) throw std::logic_error("nothing is being recorded");
  // Only the samples are taken. The count of rendered ones stays, so the next recording continues
  // without a gap.
  return std::exchange(recorder->samples, {});
}

bool HasOutput() { return recorder || !Clock::IsStepped(); }

void Send(std::shared_ptr<Channel> channel) {
  recorder ? recorder->mixer.Add(std::move(channel)) : OpenSpeakers().Add(std::move(channel));
}

void Update() {
  // Rendered before new channels are sent, so those start at the end of this frame.
  if (recorder) recorder->CatchUp();
  AudioSource::SendAll();
  if (!Clock::IsStepped() && Clock::Frame() >= kFrameToOpenSpeakers) {
    OpenSpeakers().ReportFailures();
  }
}

void Shutdown() {
  speakers.reset();
  recorder.reset();
}

}  // namespace tesslo::Audio
