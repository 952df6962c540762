#include "engine/video/video_player.h"

#include "engine/core/clock.h"
#include "engine/core/heap.h"
#include "engine/core/log.h"
#include "engine/core/workers.h"
#include "engine/net/http.h"
#include "engine/render/renderer.h"
#include "engine/store/files.h"
#include "engine/video/picture_feed.h"

namespace tesslo {
namespace {

constexpr std::string_view kFileScheme = "file://";

bool IsWebAddress(const std::string& url) {
  return url.starts_with("http://") || url.starts_with("https://");
}

}  // namespace

struct VideoPlayer::Media {
  /// Runs on a worker. Without bytes it reads the file that `url` names.
  void Open() {
    try {
      if (!bytes) {
        auto file =
            Files::Read(url.starts_with(kFileScheme) ? url.substr(kFileScheme.size()) : url);
        if (!file) throw std::runtime_error("there is no such file");
        bytes = std::make_shared<const std::string>(std::move(*file));
      }
      length = VideoClip::Measure(*bytes);
      decoder = std::make_shared<VideoDecoder>(bytes);
      hasSound = decoder->HasSound();
      decoder->PictureAt(0, first);
    } catch (const std::exception& failure) {
      error = failure.what();
    }
  }

  /// Empty for a clip.
  std::string url;
  std::shared_ptr<const std::string> bytes;
  std::string error;
  double length = 0;
  bool hasSound = false;
  std::shared_ptr<VideoDecoder> decoder;
  VideoPicture first;
};

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::OnCreate() {
  Renderer::BeforeCapture().Add(this, [this] {
    if (feed_ && Clock::IsStepped()) feed_->ShowNow(time_);
  });
}

void VideoPlayer::OnEnable() {
  if (playOnEnable) Play();
}

void VideoPlayer::Prepare() {
  const double time = media_ && !HoldsCurrentSource() ? 0 : time_;
  // A still goes on showing until the first picture of the new opening.
  std::shared_ptr<Texture> still = std::move(still_);
  Stop();
  still_ = std::move(still);
  time_ = time;
  if (!IsEnabled() || !Owner().IsActiveInTree()) return;
  media_ = std::make_shared<Media>();
  if (source == Source::Url) {
    media_->url = url;
  } else if (clip) {
    media_->bytes = clip->Bytes();
  }
  opening_ = StartTask(Open());
}

Task VideoPlayer::Open() {
  const std::shared_ptr<Media> media = media_;
  if (!media->bytes && media->url.empty()) media->error = "no video is set";
  if (IsWebAddress(media->url)) {
    HttpResponse response = co_await Http::Get(media->url);
    media->error = response.error;
    media->bytes = std::make_shared<const std::string>(std::move(response.body));
  }
  Completion<> opened;
  Workers::Run([media, opened]() -> Action {
    if (media->error.empty()) media->Open();
    return opened;
  });
  co_await opened;
  if (!media->error.empty()) co_return Fail(media->error);

  feed_ = std::make_unique<PictureFeed>(std::move(media->decoder), std::move(media->first),
                                        Bind(this, &VideoPlayer::Fail));
  still_.reset();
  // The decoder's own first picture shows now, and the clip's is not wanted again.
  if (source == Source::Clip && clip) clip->ForgetFirstPicture();
  SetTime(time_);
  onPrepared.Invoke();
}

bool VideoPlayer::HoldsCurrentSource() const {
  if (source == Source::Url) return media_->url == url;
  return clip && media_->url.empty() && media_->bytes == clip->Bytes();
}

void VideoPlayer::Play() {
  // One released at its end starts over.
  const bool wasReleased = !media_ && still_;
  if (!media_ || !HoldsCurrentSource()) Prepare();
  if (!media_ || std::exchange(wantsToPlay_, true)) return;
  if ((IsPrepared() || wasReleased) && time_ >= Length()) time_ = 0;
  Run();
}

void VideoPlayer::Pause() {
  wantsToPlay_ = false;
  voice_.reset();
}

void VideoPlayer::Stop() {
  Pause();
  opening_.Stop();
  releaseIsDue_ = false;
  media_.reset();
  feed_.reset();
  still_.reset();
  time_ = 0;
}

double VideoPlayer::Length() const {
  if (source == Source::Clip && clip) return clip->Length();
  return IsPrepared() ? media_->length : 0;
}

void VideoPlayer::SetTime(double seconds) {
  releaseIsDue_ = false;
  time_ = seconds > 0 ? seconds : 0;
  if (IsPrepared()) time_ = std::min(time_, media_->length);
  Run();
}

void VideoPlayer::Run() {
  voice_.reset();
  if (!IsPlaying()) return;
  origin_ = Clock::RealTime() - time_;
  if (!media_->hasSound) return;
  const auto open = [bytes = media_->bytes] { return VideoDecoder::OpenSound(bytes); };
  voice_.emplace(Sound{Name(), media_->length, open}, time_);
}

void VideoPlayer::OnUpdate() {
  if (!IsPlaying()) return;
  time_ = std::min(Clock::RealTime() - origin_, media_->length);
  if (time_ < media_->length) return;
  if (!loop) Pause();
  releaseIsDue_ = !loop && releaseAtEnd;
  onEnd.Invoke();
  if (loop && IsPlaying() && time_ >= media_->length) SetTime(0);
}

void VideoPlayer::OnLateUpdate() {
  if (IsPrepared()) {
    if (voice_) voice_->Send(audioSource ? audioSource->Gain() : 1);
    if (Clock::IsStepped()) {
      if (releaseIsDue_) feed_->ShowNow(time_);
    } else {
      feed_->Follow(time_);
    }
    // A play since the end keeps the feed; the release waits for the last picture to show.
    if (IsPlaying()) releaseIsDue_ = false;
    if (releaseIsDue_ && feed_->IsResting(time_)) {
      releaseIsDue_ = false;
      ReleaseKeepingStill();
    }
  }
  if (const Texture* picture = ShownPicture(); picture && targetTexture) {
    targetTexture->Show(*picture);
  }
}

void VideoPlayer::ReleaseKeepingStill() {
  // The feed rests on its last picture, so no worker holds the decoder, which goes to a worker
  // alone to be freed there.
  std::shared_ptr<VideoDecoder> decoder = feed_->Decoder();
  still_ = std::move(*feed_).TakeStill();
  feed_.reset();
  media_.reset();
  Workers::Run([decoder = std::move(decoder)]() mutable -> Action {
    decoder.reset();
    // Its pictures were allocated from the heaps of the threads that decoded them, which keep
    // the pages of what is freed until told.
    Heap::GiveBackFreed();
    return {};
  });
}

const Texture* VideoPlayer::ShownPicture() const {
  if (feed_) return feed_->Picture().get();
  if (still_) return still_.get();
  // From the start, what an opening clip shows first.
  const bool isOpeningClip = media_ && source == Source::Clip && clip && time_ == 0;
  return isOpeningClip ? clip->FirstPicture().get() : nullptr;
}

void VideoPlayer::Fail(const std::string& reason) {
  // Stopping frees what the reason may belong to.
  const std::string kept = reason;  // NOLINT(performance-unnecessary-copy-initialization)
  Log::Error("The video {} cannot be played: {}", Name(), kept);
  Stop();
  onError.Invoke(kept);
}

std::string VideoPlayer::Name() const {
  if (source == Source::Clip) return clip ? clip->resourcePath : "of " + Owner().Path();
  // An address may be signed, so only the file's name is told.
  const std::string path = url.substr(0, url.find('?'));
  return path.substr(path.rfind('/') + 1);
}

DrawOrder VideoPlayer::Order() const {
  if (!ShownPicture() || !targetCamera) return {.space = DrawOrder::Space::None};
  return {.queue = DrawQueue::kOnTop, .camera = targetCamera};
}

void VideoPlayer::Draw(DrawList& list, const Camera* camera) {
  constexpr float kPastNearPlane = 0.01f;
  const float distance = camera->nearPlane + kPastNearPlane;
  const Texture& picture = *ShownPicture();
  const Vec2 scales = camera->ViewSize(distance) / picture.Size();
  const Vec2 size =
      picture.Size() * (fillView ? std::max(scales.x, scales.y) : std::min(scales.x, scales.y));
  const Mat4 pose = Compose(camera->ViewportToWorld({0.5f, 0.5f, distance}),
                            camera->Owner().WorldRotation(), Vec3(1));
  list.AddQuad(pose, Rect::Between(-size / 2.0f, size / 2.0f),
               Color::White().WithAlpha(Clamp01(opacity)), {.texture = &picture});
}

}  // namespace tesslo
