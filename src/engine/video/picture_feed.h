/// Keeps a texture showing the right picture of a video, decoding one picture ahead on a worker
/// straight into the room that the texture lends for it.
#pragma once

#include "engine/core/event.h"
#include "engine/render/texture.h"
#include "engine/video/video_decoder.h"

namespace tesslo {

class PictureFeed : public Referable {
 public:
  /// `first` is shown at once. `onFailure` gets the reason, and may destroy the feed.
  PictureFeed(std::shared_ptr<VideoDecoder> decoder, VideoPicture first,
              std::function<void(const std::string&)> onFailure);

  /// Once a frame. Never waits: until the picture for `time` is ready the last one stays.
  void Follow(double time);
  /// Decodes the picture for `time` here and now, for a stepped clock that does not Follow.
  void ShowNow(double time);

  const std::shared_ptr<Texture>& Picture() const { return texture_; }
  /// Shows the picture for `time`, and no worker holds the decoder.
  bool IsResting(double time) const { return !isDecoding_ && Shows(time); }
  const std::shared_ptr<VideoDecoder>& Decoder() const { return decoder_; }
  /// Ends the feed, keeping the picture that it shows as a texture that changes no more.
  std::shared_ptr<Texture> TakeStill() &&;

 private:
  bool Shows(double time) const { return shownStart_ <= time && time < shownEnd_; }
  void ShowDecoded();
  void Request(double time);

  std::shared_ptr<VideoDecoder> decoder_;
  std::function<void(const std::string&)> onFailure_;
  std::shared_ptr<Texture> texture_;
  double shownStart_ = 0;
  double shownEnd_ = 0;
  /// Like the decoder, a worker's while `isDecoding_`. The pixels are in `decodedPixels_`.
  std::shared_ptr<VideoPicture> decoded_;
  std::shared_ptr<PictureBuffer> decodedPixels_;
  bool isDecoding_ = false;
  bool isDecodedNew_ = false;
};

}  // namespace tesslo
