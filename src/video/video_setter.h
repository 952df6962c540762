/// The video player of a scene: it loads the clip of the content bundle named after the video,
/// shows it once prepared, and when the clip ends or the child goes back it records how much was
/// watched, switches off and leaves.
#pragma once

#include <functional>

#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "video/video_controls.h"
#include "video/video_data.h"

namespace tesslo {

class LanguageSetter;
struct MasterInfoSongs;

/// On the object with the player, its raw image and its audio source, below the player's canvas;
/// the controls are a sibling.
class VideoSetterBase : public Component {
 public:
  /// Takes the action that goes back. A host that sets it decides when to leave.
  static inline std::function<void(std::function<void()> goBack)> OnComplete;

  virtual void OnPrepare(VideoPlayer& player);
  virtual void OnLoopPointReached(VideoPlayer& player) = 0;
  /// Only once a video: the clip's end and the back button may both ask.
  virtual void RecordAndGoBackToPrevScene();
  virtual void RecordLog();
  virtual void SetVideoAndPlay(const VideoInfo& info);
  virtual void LoadVideo();
  virtual void LoadSubtitle();
  virtual void SwitchVideo(bool isOn, bool animateUI);

  bool IsPlayerView() const { return playerCanvas && playerCanvas->IsEnabled(); }
  /// Empty without a video.
  std::string CurrentClipName() const { return currentInfo.fileName; }
  /// 1 without a video.
  int Version() const { return currentInfo.IsNullOrEmpty() ? 1 : currentInfo.version; }

  Ref<Canvas> playerCanvas;
  Ref<VideoPlayer> videoPlayer;
  Ref<RawImage> rawImage;
  Ref<VideoController> controller;
  /// May be none.
  Ref<LanguageSetter> languageSetter;
  VideoInfo currentInfo;

  TESSLO_DESCRIBE(VideoSetterBase, (Component), playerCanvas, videoPlayer, rawImage, controller,
                  RecordAndGoBackToPrevScene)

 protected:
  using Component::OnPrepare;
  /// Finds its parts and starts switched off.
  void SetUp();
  /// Records, switches off and goes back, unless it has already.
  void Leave();

 private:
  bool hasLeft_ = false;
};

/// The song exercise: the songs row that the lesson screen opened.
class VideoSetterSongs : public VideoSetterBase {
 public:
  void OnLoopPointReached(VideoPlayer& player) override;
  void RecordAndGoBackToPrevScene() override;
  void RecordLog() override;
  void SetVideoAndPlay(const MasterInfoSongs* info);
  using VideoSetterBase::SetVideoAndPlay;

  TESSLO_DESCRIBE(VideoSetterSongs, (VideoSetterBase))

 private:
  void OnStart() override;
};

/// Plays the video stored in VideoDataStorage, with its subtitles.
class VideoSetter : public VideoSetterBase {
 public:
  void OnLoopPointReached(VideoPlayer& player) override;
  void RecordAndGoBackToPrevScene() override;
  void RecordLog() override;

  VideoInfo videoInfo;

  TESSLO_DESCRIBE(VideoSetter, (VideoSetterBase))

 private:
  void OnStart() override;
};

}  // namespace tesslo
