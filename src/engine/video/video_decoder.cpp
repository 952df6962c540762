/*
 * Turns an MP4 held in memory into RGBA pictures for requested times and into stereo samples.
 * Pictures and sound each run their own TrackDecoder over the shared bytes, so a seek in one
 * leaves the other's position alone. A picture request first moves a window of two pictures to the
 * time, then reads its start and end, then converts the current one.
 */
#include "engine/video/video_decoder.h"

#include <stdexcept>
#include <utility>

#include "engine/video/track_decoder.h"

namespace tesslo {
namespace {

/// Keeps a time that names a picture's start from falling just short of it.
constexpr double kTimeTolerance = 1e-4;
/// A seek refills the decoder's pipeline, which pays only for a longer way.
constexpr double kShortestSkip = 0.5;

class SoundTrack : public SoundStream {
 public:
  explicit SoundTrack(std::shared_ptr<const std::string> bytes)
      : track_(std::move(bytes), AVMEDIA_TYPE_AUDIO) {
    Advance();
  }

  int SampleRate() const override { return track_.SampleRate(); }

  // Hands out at most the rest of one frame, so a count below the request does not mean the end.
  // The loop passes used-up and empty frames.
  size_t Read(std::span<StereoSample> samples) override {
    while (frame_ && used_ >= frame_->nb_samples) Advance();
    if (!frame_) return 0;
    const auto* left = reinterpret_cast<const float*>(frame_->data[0]);
    // Mono sound has no second plane, so its one channel serves both sides.
    const auto* right = frame_->data[1] ? reinterpret_cast<const float*>(frame_->data[1]) : left;
    const size_t count = std::min<size_t>(samples.size(), frame_->nb_samples - used_);
    for (StereoSample& sample : samples.first(count)) {
      sample = {left[used_], right[used_]};
      ++used_;
    }
    return count;
  }

  void Seek(double seconds) override {
    // A frame sounds right only after the one before it has been decoded.
    constexpr double kRunUp = 0.1;
    track_.Seek(std::max(seconds - kRunUp, 0.0));
    for (Advance(); frame_; Advance()) {
      // At 48000 Hz and for 1.01 s, a frame of 1024 samples at 0.98 s gives 1440 and is dropped;
      // one at 1.0 s gives 480, where reading starts.
      const double skipped = std::max(seconds - track_.TimeOf(*frame_), 0.0) * SampleRate();
      if (skipped >= frame_->nb_samples) continue;
      used_ = static_cast<int>(skipped);
      return;
    }
  }

 private:
  void Advance() {
    frame_ = track_.Next();
    used_ = 0;
    // Read casts the planes to float, which fits only this format.
    if (frame_ && frame_->format != AV_SAMPLE_FMT_FLTP) throw std::runtime_error("it is not AAC");
  }

  TrackDecoder track_;
  TrackDecoder::Frame frame_;
  int used_ = 0;
};

}  // namespace

// Holds the current picture and the one after it, since a picture's end is taken from the start of
// the next.
class VideoDecoder::Pictures {
 public:
  explicit Pictures(std::shared_ptr<const std::string> bytes)
      : track(std::move(bytes), AVMEDIA_TYPE_VIDEO) {
    Restart();
  }
  ~Pictures() { av_.sws_freeContext(scaler_); }

  void MoveTo(double time) {
    // On the last picture End() is infinite, so a later time never causes a seek.
    if (time < start || (time > End() + kShortestSkip && track.CanSkip(End(), time))) {
      track.Seek(time + kTimeTolerance);
      Restart();
      // The first picture decoded may begin after `time`; it must still cover it.
      start = std::min(time, StartOf(*current_));
    }
    while (End() <= time) {
      // Must come before the exchange, which changes what End() returns.
      start = End();
      current_ = std::exchange(next_, track.Next());
    }
  }

  double End() const { return next_ ? StartOf(*next_) : kForever; }

  /// Into `pixels`, or into the picture's own when they are empty.
  void Convert(VideoPicture& picture, std::span<uint8_t> pixels) {
    const AVFrame& frame = *current_;
    picture.size = {frame.width, frame.height};
    scaler_ = av_.sws_getCachedContext(
        scaler_, frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
        picture.size.x, picture.size.y, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler_) throw std::runtime_error("its pictures have an unknown format");
    constexpr int kUnchanged = 1 << 16;
    const int* colors = av_.sws_getCoefficients(frame.colorspace);
    av_.sws_setColorspaceDetails(scaler_, colors, frame.color_range == AVCOL_RANGE_JPEG, colors, 1,
                                 0, kUnchanged, kUnchanged);

    // The scaler writes whole vectors, so it gets padded rows.
    constexpr size_t kPadding = 64;
    const size_t row = 4 * static_cast<size_t>(picture.size.x);
    // Leaves 68 to 128 spare bytes a row: a width of 100 has 400 bytes and gets a stride of 512.
    const size_t stride = (row / kPadding + 2) * kPadding;
    padded_.resize(stride * picture.size.y);
    uint8_t* const planes[4] = {padded_.data()};
    const int strides[4] = {static_cast<int>(stride)};
    av_.sws_scale(scaler_, frame.data, frame.linesize, 0, frame.height, planes, strides);
    if (pixels.empty()) {
      picture.pixels.resize(row * picture.size.y);
      pixels = picture.pixels;
    }
    // On a mismatch no pixels are written, but `picture.size` already tells the size needed.
    if (pixels.size() != row * picture.size.y) return;
    for (int y = 0; y < picture.size.y; ++y) {
      // Flips the picture: of three rows, the scaler's row 2 becomes row 0.
      std::copy_n(&padded_[stride * (picture.size.y - 1 - y)], row, &pixels[row * y]);
    }
  }

  TrackDecoder track;
  double start = 0;

 private:
  // A picture stamped 0.04 counts from 0.0399, so a request for 0.03999 already finds it.
  double StartOf(const AVFrame& frame) const { return track.TimeOf(frame) - kTimeTolerance; }

  void Restart() {
    current_ = track.Next();
    if (!current_) throw std::runtime_error("it has no pictures");
    next_ = track.Next();
  }

  const Ffmpeg& av_ = Ffmpeg::Get();
  TrackDecoder::Frame current_;
  TrackDecoder::Frame next_;
  SwsContext* scaler_ = nullptr;
  std::vector<uint8_t> padded_;
};

VideoDecoder::VideoDecoder(std::shared_ptr<const std::string> bytes)
    : pictures_(std::make_unique<Pictures>(std::move(bytes))) {}

VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::HasSound() const { return pictures_->track.Has(AVMEDIA_TYPE_AUDIO); }

void VideoDecoder::PictureAt(double time, VideoPicture& picture) { PictureAt(time, picture, {}); }

void VideoDecoder::PictureAt(double time, VideoPicture& picture, std::span<uint8_t> pixels) {
  pictures_->MoveTo(time);
  picture.start = pictures_->start;
  picture.end = pictures_->End();
  pictures_->Convert(picture, pixels);
}

std::unique_ptr<SoundStream> VideoDecoder::OpenSound(std::shared_ptr<const std::string> bytes) {
  return std::make_unique<SoundTrack>(std::move(bytes));
}

}  // namespace tesslo
