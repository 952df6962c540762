/// Plays a video into a render texture or across a camera's view. It runs by real time, like sound,
/// and stops when it is disabled. On a stepped clock only captured pictures are decoded.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/video/video_clip.h"

namespace tesslo {

class PictureFeed;

class VideoPlayer : public Drawable {
 public:
  enum class Source { Clip, Url };
  TESSLO_DESCRIBE_NESTED_ENUM(Source, Clip, Url)

  VideoPlayer();
  ~VideoPlayer() override;

  /// Opens the source anew. In a later frame it shows the first picture and raises `onPrepared`,
  /// or raises `onError`; meanwhile it shows the first picture that a clip carries, if any.
  void Prepare();
  /// Prepares first if need be. At the end it starts over.
  void Play();
  void Pause();
  /// Goes back to the start and is no longer prepared.
  void Stop();

  bool IsPrepared() const { return feed_ != nullptr; }
  bool IsPlaying() const { return IsPrepared() && wantsToPlay_; }
  /// In seconds; it equals the length when `onEnd` is raised.
  double Time() const { return time_; }
  /// To exactly that time, playing or not.
  void SetTime(double seconds);
  /// Of a URL it is 0 until prepared.
  double Length() const;

  DrawOrder Order() const override;
  void Draw(DrawList& list, const Camera* camera) override;

  Source source = Source::Clip;
  std::shared_ptr<VideoClip> clip;
  /// An http, https or file address, or a file's path. It is fetched whole before it plays.
  std::string url;
  bool playOnEnable = false;
  bool loop = false;
  /// Shows the pictures at the video's own size, whatever size it declares.
  std::shared_ptr<RenderTexture> targetTexture;
  /// Shows them in front of everything else that this camera sees.
  Ref<Camera> targetCamera;
  float opacity = 1;
  /// On a camera of another shape: crops the picture to fill the view, instead of leaving bars.
  bool fillView = false;
  /// Its volume and mute apply to the video's sound. Without one that plays as it is.
  Ref<AudioSource> audioSource;
  /// At an end that does not loop, lets the decoder and its picture buffers go and shows the last
  /// picture as a still. It is then no longer prepared: playing again opens the source anew.
  bool releaseAtEnd = false;

  Event<> onPrepared;
  /// Also at each end of a loop.
  Event<> onEnd;
  /// With the reason, which is logged too. The player has stopped by then.
  Event<std::string> onError;

  TESSLO_DESCRIBE(VideoPlayer, (Drawable), source, clip, url, playOnEnable, loop, targetTexture,
                  targetCamera, opacity, fillView, audioSource, releaseAtEnd, onPrepared, onEnd,
                  onError, Prepare, Play, Pause, Stop)

 private:
  struct Media;

  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnDisable() override { Stop(); }

  Task Open();
  /// Makes time and sound go on from `time_`, if it is playing.
  void Run();
  void Fail(const std::string& reason);
  /// Lets the feed and its decoder go, keeping the picture that it shows as a still.
  void ReleaseKeepingStill();
  /// The feed's picture, else the still, else the clip's own first picture while it opens.
  const Texture* ShownPicture() const;
  bool HoldsCurrentSource() const;
  std::string Name() const;

  TaskHandle opening_;
  std::shared_ptr<Media> media_;
  std::unique_ptr<PictureFeed> feed_;
  /// What shows while no feed does: the last picture of a released player.
  std::shared_ptr<Texture> still_;
  bool releaseIsDue_ = false;
  std::optional<Voice> voice_;
  bool wantsToPlay_ = false;
  double time_ = 0;
  /// The real time at which the video's beginning was, or would have been.
  double origin_ = 0;
};

}  // namespace tesslo
