/// FFmpeg, loaded when the first video needs it. Linked in the usual way, its 135 libraries would
/// add 55 ms and 15 MB to every start of the app.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace tesslo {

class Ffmpeg {
  /// Throws when it is not installed.
  static void* Find(const char* function);

 public:
  /// Any thread may ask; the main thread should not be the first.
  static const Ffmpeg& Get();

// The argument is a name, not an expression, so it takes no parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define TESSLO_FFMPEG(name) \
  decltype(&::name) name = reinterpret_cast<decltype(&::name)>(Find(#name))
  // NOLINTEND(bugprone-macro-parentheses)
  TESSLO_FFMPEG(av_find_best_stream);
  TESSLO_FFMPEG(av_find_input_format);
  TESSLO_FFMPEG(av_frame_alloc);
  TESSLO_FFMPEG(av_frame_free);
  TESSLO_FFMPEG(av_free);
  TESSLO_FFMPEG(av_log_set_level);
  TESSLO_FFMPEG(av_malloc);
  TESSLO_FFMPEG(av_packet_alloc);
  TESSLO_FFMPEG(av_packet_free);
  TESSLO_FFMPEG(av_packet_unref);
  TESSLO_FFMPEG(av_read_frame);
  TESSLO_FFMPEG(av_seek_frame);
  TESSLO_FFMPEG(av_strerror);
  TESSLO_FFMPEG(avcodec_alloc_context3);
  TESSLO_FFMPEG(avcodec_flush_buffers);
  TESSLO_FFMPEG(avcodec_free_context);
  TESSLO_FFMPEG(avcodec_open2);
  TESSLO_FFMPEG(avcodec_parameters_to_context);
  TESSLO_FFMPEG(avcodec_receive_frame);
  TESSLO_FFMPEG(avcodec_send_packet);
  TESSLO_FFMPEG(avformat_alloc_context);
  TESSLO_FFMPEG(avformat_close_input);
  TESSLO_FFMPEG(avformat_index_get_entry_from_timestamp);
  TESSLO_FFMPEG(avformat_open_input);
  TESSLO_FFMPEG(avio_alloc_context);
  TESSLO_FFMPEG(avio_context_free);
  TESSLO_FFMPEG(sws_freeContext);
  TESSLO_FFMPEG(sws_getCachedContext);
  TESSLO_FFMPEG(sws_getCoefficients);
  TESSLO_FFMPEG(sws_scale);
  TESSLO_FFMPEG(sws_setColorspaceDetails);
#undef TESSLO_FFMPEG
};

}  // namespace tesslo
