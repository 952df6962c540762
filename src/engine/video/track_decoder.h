/// Decodes one track of an MP4 file that is held in memory. Failures throw.
#pragma once

#include <memory>
#include <string>

#include "engine/video/ffmpeg.h"

namespace tesslo {

class TrackDecoder {
 public:
  struct Free {
    void operator()(AVFrame* frame) const;
    void operator()(AVPacket* packet) const;
    void operator()(AVCodecContext* codec) const;
    void operator()(AVFormatContext* format) const;
    void operator()(AVIOContext* input) const;
  };
  using Frame = std::unique_ptr<AVFrame, Free>;

  TrackDecoder(std::shared_ptr<const std::string> bytes, AVMediaType type);
  TrackDecoder(const TrackDecoder&) = delete;

  bool Has(AVMediaType type) const;
  int SampleRate() const { return codec_->sample_rate; }
  /// None at the end.
  Frame Next();
  double TimeOf(const AVFrame& frame) const;
  /// Goes to a point at or before `seconds` from which decoding can start.
  void Seek(double seconds);
  /// Whether such a point lies between the two times, so that seeking is the quicker way on.
  bool CanSkip(double from, double to) const;

 private:
  static int Read(void* self, uint8_t* to, int count);
  static int64_t Move(void* self, int64_t offset, int whence);

  void OpenFile();
  void SendNextPacket();
  int Check(int result) const;
  int64_t Ticks(double seconds) const;

  /// Keeps the libraries loaded for the rest, which are freed first.
  std::shared_ptr<const Ffmpeg> ffmpeg_ = Ffmpeg::Hold();
  const Ffmpeg& av_ = *ffmpeg_;
  std::shared_ptr<const std::string> bytes_;
  int64_t at_ = 0;
  std::unique_ptr<AVIOContext, Free> input_;
  std::unique_ptr<AVFormatContext, Free> format_;
  std::unique_ptr<AVCodecContext, Free> codec_;
  std::unique_ptr<AVPacket, Free> packet_{av_.av_packet_alloc()};
  AVStream* track_ = nullptr;
};

}  // namespace tesslo
