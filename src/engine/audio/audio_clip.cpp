/*
 * Keeps a clip's encoded bytes and decodes them with libsndfile only as they are played. Decode
 * itself finds just the length, from the page headers for Ogg and by opening a stream for other
 * formats. Each stream that AsSound's maker creates has its own position over the same shared
 * bytes.
 */
#include "engine/audio/audio_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace tesslo {
namespace {

class ClipStream : public SoundStream {
 public:
  explicit ClipStream(std::shared_ptr<const std::string> bytes) : bytes_(std::move(bytes)) {
    static SF_VIRTUAL_IO fromMemory{Size, Move, Copy, nullptr, Tell};
    // The library keeps `this` for its callbacks, so a stream must stay at its address.
    file_.reset(sf_open_virtual(&fromMemory, SFM_READ, &info_, this));
    if (!file_) throw std::runtime_error("it is no sound file, or a damaged one");
  }

  double Length() const { return static_cast<double>(info_.frames) / info_.samplerate; }
  int SampleRate() const override { return info_.samplerate; }

  size_t Read(std::span<StereoSample> samples) override {
    const size_t channels = info_.channels;
    interleaved_.resize(samples.size() * channels);
    // Counts frames, not floats: 100 stereo samples fill 200 floats. Fewer than asked for means
    // the end.
    const size_t count = sf_readf_float(file_.get(), interleaved_.data(), std::ssize(samples));
    if (sf_error(file_.get())) throw std::runtime_error(sf_strerror(file_.get()));
    for (size_t i = 0; i < count; ++i) {
      const float* frame = &interleaved_[i * channels];
      // Mono goes to both sides; channels after the second are dropped.
      samples[i] = {frame[0], frame[channels > 1 ? 1 : 0]};
    }
    return count;
  }

  void Seek(double seconds) override {
    const auto frame = static_cast<sf_count_t>(seconds * info_.samplerate);
    // A time past the end lands on the end, where Read gives 0.
    sf_seek(file_.get(), std::min(frame, info_.frames), SEEK_SET);
  }

 private:
  static ClipStream& Self(void* self) { return *static_cast<ClipStream*>(self); }
  static sf_count_t Size(void* self) { return std::ssize(*Self(self).bytes_); }
  static sf_count_t Tell(void* self) { return Self(self).at_; }

  static sf_count_t Move(sf_count_t offset, int whence, void* self) {
    const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? Tell(self) : Size(self);
    // Keeps the position within the bytes: at 900 of 1000, a move by 200 is cut to 100.
    return Self(self).at_ = base + std::clamp(offset, -base, Size(self) - base);
  }

  static sf_count_t Copy(void* to, sf_count_t count, void* self) {
    count = std::clamp<sf_count_t>(count, 0, Size(self) - Tell(self));
    std::memcpy(to, Self(self).bytes_->data() + Tell(self), count);
    Self(self).at_ += count;
    return count;
  }

  std::shared_ptr<const std::string> bytes_;
  sf_count_t at_ = 0;
  SF_INFO info_{};
  // Declared after the bytes, so it is closed while they still exist.
  std::unique_ptr<SNDFILE, decltype(&sf_close)> file_{nullptr, sf_close};
  std::vector<float> interleaved_;
};

constexpr std::string_view kOggPageStart = "OggS";

/// Opening a Vorbis decoder builds its code books, which a scene with dozens of clips would feel.
/// The first page has the sample rate and the last page the number of samples.
double OggVorbisLength(std::string_view bytes) {
  constexpr size_t kFlagsAt = 5, kSamplesAt = 6, kSegmentCountAt = 26, kSegmentsAt = 27;
  // The codec's place holds for a first page with one segment: 27 + 1 = 28. The rate follows 12
  // bytes later.
  constexpr size_t kCodecAt = 28, kRateAt = 40;
  constexpr uint64_t kLastPageFlag = 4;
  // Reads little-endian numbers: 44 AC 00 00 in hex gives 44,100. It also guards the bounds, so it
  // has to come before each substr at a similar place.
  const auto number = [bytes](size_t at, size_t size) {
    if (at + size > bytes.size()) throw std::runtime_error("it is cut short");
    uint64_t value = 0;
    while (size-- > 0) value = value << 8 | static_cast<uint8_t>(bytes[at + size]);
    return value;
  };

  const uint64_t rate = number(kRateAt, 4);
  if (rate == 0 || !bytes.substr(kCodecAt).starts_with("\1vorbis")) {
    throw std::runtime_error("it is not Vorbis");
  }
  for (size_t page = 0;;) {
    const size_t segments = number(page + kSegmentCountAt, 1);
    if (!bytes.substr(page).starts_with(kOggPageStart)) throw std::runtime_error("it is damaged");
    // A page is its header, its segment table and the segments. With two segments of 255 and 10
    // bytes, the next page starts 27 + 2 + 265 = 294 bytes on.
    size_t next = page + kSegmentsAt + segments;
    for (size_t i = 0; i < segments; ++i) next += number(page + kSegmentsAt + i, 1);
    // The last page counts only when it is whole. Otherwise the walk runs past the end, and
    // `number` throws.
    if ((number(page + kFlagsAt, 1) & kLastPageFlag) != 0 && next <= bytes.size()) {
      return static_cast<double>(number(page + kSamplesAt, 8)) / static_cast<double>(rate);
    }
    page = next;
  }
}

}  // namespace

std::shared_ptr<Asset> AudioClip::Decode(std::string bytes) {
  auto clip = std::make_shared<AudioClip>();
  clip->bytes_ = std::make_shared<const std::string>(std::move(bytes));
  clip->length_ = clip->bytes_->starts_with(kOggPageStart) ? OggVorbisLength(*clip->bytes_)
                                                           : ClipStream(clip->bytes_).Length();
  return clip;
}

Sound AudioClip::AsSound() const {
  // The maker shares the bytes and not the clip, so a sound can outlive its clip.
  return {resourcePath, length_, [bytes = bytes_] { return std::make_unique<ClipStream>(bytes); }};
}

}  // namespace tesslo
