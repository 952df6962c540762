/// FFmpeg, loaded when a video needs it and let go when nothing holds it any more. Linked in the
/// usual way, its 135 libraries would add 55 ms and 15 MB to every start of the app, and the pages
/// that they touched stay resident as long as they are loaded.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <memory>

namespace tesslo {

class Ffmpeg {
  /// Throws when it is not installed.
  static void* Find(const char* function);

 public:
  /// Loads the libraries unless they are held already; they go once the last holder has let go.
  /// Any thread may ask; loading takes tens of milliseconds, so not the main thread. Throws when
  /// they are not installed.
  static std::shared_ptr<const Ffmpeg> Hold();
  /// The functions, for whoever holds them.
  static const Ffmpeg& Get();
  static bool IsLoaded();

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
