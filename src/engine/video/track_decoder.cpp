/*
 * Decodes one track of an mp4 file that is held in memory. The constructor opens the file, picks
 * the track and opens its codec; Next then pulls frames, with SendNextPacket feeding the codec
 * whenever it runs dry. FFmpeg gets the bytes through Read and Move, which share the position
 * `at_`. Check turns FFmpeg's negative results into exceptions.
 */
#include "engine/video/track_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <stdexcept>

namespace tesslo {
namespace {

constexpr int kInputBufferSize = 32 * 1024;

}  // namespace

void TrackDecoder::Free::operator()(AVFrame* frame) const { Ffmpeg::Get().av_frame_free(&frame); }

void TrackDecoder::Free::operator()(AVPacket* packet) const {
  Ffmpeg::Get().av_packet_free(&packet);
}

void TrackDecoder::Free::operator()(AVCodecContext* codec) const {
  Ffmpeg::Get().avcodec_free_context(&codec);
}

void TrackDecoder::Free::operator()(AVFormatContext* format) const {
  Ffmpeg::Get().avformat_close_input(&format);
}

void TrackDecoder::Free::operator()(AVIOContext* input) const {
  // FFmpeg may have replaced the buffer that OpenFile allocated, so the context's present one is
  // freed, and before the context, which does not free it.
  Ffmpeg::Get().av_free(input->buffer);
  Ffmpeg::Get().avio_context_free(&input);
}

TrackDecoder::TrackDecoder(std::shared_ptr<const std::string> bytes, AVMediaType type)
    : bytes_(std::move(bytes)) {
  OpenFile();
  const AVCodec* decoder = nullptr;
  track_ = format_->streams[Check(av_.av_find_best_stream(&*format_, type, -1, -1, &decoder, 0))];
  for (AVStream* other : std::span(format_->streams, format_->nb_streams)) {
    // The demuxer drops the packets of these tracks, so that they need not be handed out and
    // skipped.
    if (other != track_) other->discard = AVDISCARD_ALL;
  }
  codec_.reset(av_.avcodec_alloc_context3(decoder));
  Check(av_.avcodec_parameters_to_context(codec_.get(), track_->codecpar));
  codec_->pkt_timebase = track_->time_base;
  Check(av_.avcodec_open2(codec_.get(), decoder, nullptr));
}

void TrackDecoder::OpenFile() {
  auto* buffer = static_cast<uint8_t*>(av_.av_malloc(kInputBufferSize));
  input_.reset(av_.avio_alloc_context(buffer, kInputBufferSize, 0, this, Read, nullptr, Move));
  AVFormatContext* format = av_.avformat_alloc_context();
  format->pb = input_.get();
  // The format is never guessed: some others, such as play lists, would open further files.
  Check(av_.avformat_open_input(&format, "", av_.av_find_input_format("mp4"), nullptr));
  // Owned only from here on: when opening fails, avformat_open_input has already freed the
  // context.
  format_.reset(format);
}

bool TrackDecoder::Has(AVMediaType type) const {
  return av_.av_find_best_stream(format_.get(), type, -1, -1, nullptr, 0) >= 0;
}

TrackDecoder::Frame TrackDecoder::Next() {
  Frame frame(av_.av_frame_alloc());
  int result = 0;
  // EAGAIN means that the codec needs more input; a frame may take several packets.
  while ((result = av_.avcodec_receive_frame(codec_.get(), frame.get())) == AVERROR(EAGAIN)) {
    SendNextPacket();
  }
  if (result == AVERROR_EOF) return nullptr;
  Check(result);
  return frame;
}

void TrackDecoder::SendNextPacket() {
  int result = 0;
  do {
    av_.av_packet_unref(packet_.get());
    result = av_.av_read_frame(format_.get(), packet_.get());
  } while (result >= 0 && packet_->stream_index != track_->index);
  if (result != AVERROR_EOF) Check(result);
  // A null packet starts the draining: the codec gives out the frames that it held back and then
  // AVERROR_EOF, for which Next returns null.
  Check(av_.avcodec_send_packet(codec_.get(), result == AVERROR_EOF ? nullptr : packet_.get()));
}

double TrackDecoder::TimeOf(const AVFrame& frame) const {
  return static_cast<double>(frame.best_effort_timestamp) * av_q2d(track_->time_base);
}

int64_t TrackDecoder::Ticks(double seconds) const {
  // Rounds down to a whole tick: at a time base of 1/600, 0.1255 seconds are 75.3 ticks and become
  // 75.
  return std::llround(std::floor(seconds / av_q2d(track_->time_base)));
}

void TrackDecoder::Seek(double seconds) {
  // Lands on a key frame at or before the time, so the next frames may be earlier than the one
  // asked for.
  Check(av_.av_seek_frame(format_.get(), track_->index, Ticks(seconds), AVSEEK_FLAG_BACKWARD));
  // Frames from the old place would otherwise still come out; this also lets a drained codec take
  // packets again.
  av_.avcodec_flush_buffers(codec_.get());
}

bool TrackDecoder::CanSkip(double from, double to) const {
  // Finds the last key frame up to `to`; a seek saves work only if that lies after `from`. With
  // key frames at 0 and 5 seconds, going from 3 to 7 can skip, but from 6 to 7 cannot.
  const AVIndexEntry* keyFrame =
      av_.avformat_index_get_entry_from_timestamp(track_, Ticks(to), AVSEEK_FLAG_BACKWARD);
  return keyFrame && keyFrame->timestamp > Ticks(from);
}

int TrackDecoder::Check(int result) const {
  if (result >= 0) return result;
  char reason[AV_ERROR_MAX_STRING_SIZE] = {};
  av_.av_strerror(result, reason, sizeof reason);
  throw std::runtime_error(reason);
}

int TrackDecoder::Read(void* self, uint8_t* to, int count) {
  auto& decoder = *static_cast<TrackDecoder*>(self);
  // Cut to what is left: at 90 of 100 bytes, a request for 32768 gives 10. Move accepts positions
  // beyond the end, where the count turns negative and reads as the end of the file.
  count = static_cast<int>(std::min<int64_t>(count, std::ssize(*decoder.bytes_) - decoder.at_));
  if (count <= 0) return AVERROR_EOF;
  std::memcpy(to, decoder.bytes_->data() + decoder.at_, count);
  decoder.at_ += count;
  return count;
}

int64_t TrackDecoder::Move(void* self, int64_t offset, int whence) {
  auto& decoder = *static_cast<TrackDecoder*>(self);
  if (whence == AVSEEK_SIZE) return std::ssize(*decoder.bytes_);
  if (whence != SEEK_SET || offset < 0) return AVERROR(EINVAL);
  return decoder.at_ = offset;
}

}  // namespace tesslo
