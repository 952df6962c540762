/*
 * Turns a time into the picture on the texture. Follow shows what a worker has finished, then
 * requests the picture for the time or, if that one shows already, the one after it. Request
 * leaves the decoder and the buffers to the worker until its closing action clears `isDecoding_`;
 * ShowNow does the same work on the spot.
 */
#include "engine/video/picture_feed.h"

#include "engine/core/workers.h"

namespace tesslo {
namespace {

/// A picture that is later than this was decoded for a time that a seek has left behind.
constexpr double kLatestPicture = 1;

}  // namespace

PictureFeed::PictureFeed(std::shared_ptr<VideoDecoder> decoder, VideoPicture first,
                         std::function<void(const std::string&)> onFailure)
    : decoder_(std::move(decoder)),
      onFailure_(std::move(onFailure)),
      texture_(Texture::Blank(first.size.x, first.size.y, {.format = PixelFormat::Rgb24})),
      decoded_(std::make_shared<VideoPicture>(std::move(first))) {
  // The first picture's own memory goes to the driver as it is, and is freed once it has it.
  auto shown = std::make_shared<PictureBuffer>();
  shown->own = std::exchange(decoded_->pixels, {});
  shown->pixels = shown->own;
  texture_->Show(std::move(shown));
  shownStart_ = decoded_->start;
  shownEnd_ = decoded_->end;
}

std::shared_ptr<Texture> PictureFeed::TakeStill() && {
  texture_->StopLending();
  return std::move(texture_);
}

void PictureFeed::Follow(double time) {
  if (isDecoding_) return;
  // A picture decoded ahead waits for its start. One that ends at 2.0 is still shown, late, at
  // 2.5, but no longer at 3.0.
  if (isDecodedNew_ && decoded_->start <= time && time < decoded_->end + kLatestPicture) {
    ShowDecoded();
  }
  if (!Shows(time)) return Request(time);
  // Without this test the same next picture would be decoded again in every frame.
  const bool hasNext = isDecodedNew_ && decoded_->Covers(shownEnd_);
  if (!hasNext && shownEnd_ != VideoDecoder::kForever) Request(shownEnd_);
}

void PictureFeed::ShowNow(double time) {
  if (isDecoding_ || Shows(time)) return;
  try {
    decodedPixels_ = texture_->LendPictureBuffer();
    decoder_->PictureAt(time, *decoded_, decodedPixels_->pixels);
    ShowDecoded();
  } catch (const std::exception& error) {
    CallIfSet(onFailure_, error.what());
  }
}

void PictureFeed::ShowDecoded() {
  // Pixels of another size than the texture's are dropped, but the times below move on all the
  // same.
  if (decodedPixels_ && Vec2(decoded_->size) == texture_->Size()) {
    texture_->Show(std::move(decodedPixels_));
  }
  decodedPixels_.reset();
  shownStart_ = decoded_->start;
  shownEnd_ = decoded_->end;
  isDecodedNew_ = false;
}

void PictureFeed::Request(double time) {
  isDecoding_ = true;
  decodedPixels_ = texture_->LendPictureBuffer();
  // The worker shares the decoder, the picture and the pixels, so they outlive a feed that is
  // destroyed meanwhile; `self` is tested before use for that reason.
  Workers::Run([self = Ref(this), decoder = decoder_, picture = decoded_, pixels = decodedPixels_,
                time]() -> Action {
    try {
      decoder->PictureAt(time, *picture, pixels->pixels);
    } catch (const std::exception& error) {
      return [self, reason = std::string(error.what())] {
        if (self) CallIfSet(self->onFailure_, reason);
      };
    }
    return [self] {
      if (!self) return;
      self->isDecoding_ = false;
      self->isDecodedNew_ = true;
    };
  });
}

}  // namespace tesslo
