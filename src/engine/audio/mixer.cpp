/*
 * Plays each channel through an OpenAL source of its own, fed from a few small buffers. A Track
 * opens its stream on its first Feed, refills the buffers that have been played and returns false
 * when it is done, upon which the mixer drops it. One that throws is dropped too and leaves a
 * message, while the others play on. Tracks act on the context that Device makes current, so the
 * device is created before them and destroyed after them.
 */
#include "engine/audio/mixer.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>
#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace tesslo {
namespace {

// A quarter of a second is decoded ahead, which outlasts any usual hiccup of the feeding thread.
constexpr size_t kBufferCount = 6;
// Six of these make 12288 samples, about 0.28 s at 44100 a second.
constexpr size_t kBufferSamples = 2048;
constexpr float kLoudestGain = 16;

}  // namespace

class Mixer::Device {
 public:
  explicit Device(Output output)
      : handle(output == Output::Memory ? alcLoopbackOpenDeviceSOFT(nullptr)
                                        : alcOpenDevice(nullptr)) {
    static constexpr ALCint kMemoryFormat[] = {ALC_FORMAT_CHANNELS_SOFT,
                                               ALC_STEREO_SOFT,
                                               ALC_FORMAT_TYPE_SOFT,
                                               ALC_FLOAT_SOFT,
                                               ALC_FREQUENCY,
                                               kMemorySampleRate,
                                               0};
    if (!handle) throw std::runtime_error("there is no sound device");
    context_ = alcCreateContext(handle, output == Output::Memory ? kMemoryFormat : nullptr);
    if (!context_) {
      // The destructor does not run when a constructor throws, so the handle is closed by hand.
      alcCloseDevice(handle);
      throw std::runtime_error("the sound device cannot be used");
    }
    alcMakeContextCurrent(context_);
  }

  ~Device() {
    // A context must not be current when it is destroyed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(handle);
  }

  ALCdevice* const handle;

 private:
  ALCcontext* context_ = nullptr;
};

class Mixer::Track {
 public:
  explicit Track(std::shared_ptr<Channel> channel) : channel_(std::move(channel)) {
    alGenSources(1, &source_);
    alGenBuffers(kBufferCount, buffers_.data());
    spare_.assign(buffers_.begin(), buffers_.end());
    // Left and right go straight to their own outputs, with no virtual placing around a listener.
    alSourcei(source_, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    // OpenAL caps a source's gain at 1 unless told otherwise, which would flatten any volume above
    // that.
    alSourcef(source_, AL_MAX_GAIN, kLoudestGain);
  }

  ~Track() {
    // The source goes first, because OpenAL refuses to delete buffers that are still queued on
    // one.
    alDeleteSources(1, &source_);
    alDeleteBuffers(kBufferCount, buffers_.data());
  }

  const std::string& Name() const { return channel_->sound.name; }

  /// False once nothing more will be heard.
  bool Feed() {
    // There is no source when the device has run out of them.
    if (channel_->isCut || source_ == 0) return false;
    if (!stream_) {
      stream_ = channel_->sound.open();
      if (channel_->from > 0) stream_->Seek(channel_->from);
    }
    // Read first: a source that stops after its buffers were counted would play them again.
    const bool isPlaying = Ask(AL_SOURCE_STATE) == AL_PLAYING;
    for (int played = Ask(AL_BUFFERS_PROCESSED); played > 0; --played) {
      // The new element is only a slot, which the call fills with the name of the buffer it takes
      // back.
      alSourceUnqueueBuffers(source_, 1, &spare_.emplace_back());
    }
    while (!spare_.empty() && Fill(spare_.back())) spare_.pop_back();
    // With every buffer spare, nothing is queued and the stream gave nothing more, so the sound
    // has been played out.
    if (spare_.size() == kBufferCount) return false;

    alSourcef(source_, AL_GAIN, std::clamp<float>(channel_->gain, 0, kLoudestGain));
    // Starts a new source, and also restarts one that ran dry because a feed came late.
    if (!isPlaying) alSourcePlay(source_);
    return true;
  }

 private:
  int Ask(ALenum property) const {
    ALint value = 0;
    alGetSourcei(source_, property, &value);
    return value;
  }

  bool Fill(ALuint buffer) {
    std::array<StereoSample, kBufferSamples> samples;
    size_t count = 0;
    // Joins the end of a looping sound to its start within one buffer, so no gap is heard. With
    // 500 samples left, the reads may give 500, then 0, which rewinds, then the other 1548. An
    // empty read straight after a rewind means the sound holds nothing, and leaving there keeps
    // the loop from running for ever.
    for (bool isRewound = false; count < samples.size();) {
      const size_t read = stream_->Read(std::span(samples).subspan(count));
      count += read;
      if (read == 0 && (isRewound || !channel_->loops)) break;
      isRewound = read == 0;
      if (isRewound) stream_->Seek(0);
    }
    if (count == 0) return false;
    alBufferData(buffer, AL_FORMAT_STEREO_FLOAT32, samples.data(),
                 static_cast<ALsizei>(count * sizeof(StereoSample)), stream_->SampleRate());
    alSourceQueueBuffers(source_, 1, &buffer);
    return true;
  }

  std::shared_ptr<Channel> channel_;
  std::unique_ptr<SoundStream> stream_;
  ALuint source_ = 0;
  std::array<ALuint, kBufferCount> buffers_{};
  std::vector<ALuint> spare_;
};

Mixer::Mixer(Output output) : device_(std::make_unique<Device>(output)) {}
Mixer::~Mixer() = default;

void Mixer::Add(std::shared_ptr<Channel> channel) { tracks_.emplace_back(std::move(channel)); }
bool Mixer::IsIdle() const { return tracks_.empty(); }

std::vector<std::string> Mixer::Feed() {
  std::vector<std::string> failures;
  tracks_.remove_if([&](Track& track) {
    try {
      return !track.Feed();
    } catch (const std::exception& error) {
      failures.push_back(
          fmt::format("The sound {} cannot be played: {}", track.Name(), error.what()));
      return true;
    }
  });
  return failures;
}

void Mixer::SetAsleep(bool asleep) {
  if (std::exchange(isAsleep_, asleep) == asleep) return;
  asleep ? alcDevicePauseSOFT(device_->handle) : alcDeviceResumeSOFT(device_->handle);
}

void Mixer::Render(std::span<StereoSample> samples) {
  // The count is in stereo frames, and one StereoSample is one frame.
  alcRenderSamplesSOFT(device_->handle, samples.data(), static_cast<ALCsizei>(samples.size()));
}

}  // namespace tesslo
