/// The song player's controls over the picture: play and pause, the seek slider, the elapsed and
/// whole time, the title and the back button, shown and hidden by a tap; with them, which stretches
/// of the clip were watched, the fade at the clip's ends and a plain count of seconds played.
#pragma once

#include <optional>

#include "engine/anim/animator.h"
#include "engine/input/pointer_listeners.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/video/video_player.h"
#include "learning/datacollection/play_time_collector.h"
#include "video/video_play_rules.h"

namespace tesslo {

class AudioSource;
class Image;
class RawImage;
class Slider;
class Text;
class VideoSetterBase;
class VideoSlider;

/// On the overlay, whose children are "UnderBar" (with "PlayButton", "RemainTime" and "AllTime")
/// and "AboveTap" (with "Title" and "BackButton"). Its animator's bool "isOn" shows the overlay.
class VideoController : public Component {
 public:
  void ClickPlayButton();
  /// The play button's picture and the whole time, as the player stands.
  void RetrievePlayerUI();
  void ShowCurrentTime();
  void ShowTotalTime();
  /// The clip has begun: watching is counted from here.
  void OnStartVideo();
  void OnEndVideo() { totalTime = 0; }
  void AnimateUI(bool isOn);
  void SetTitle(const std::string& text);
  /// Closes the stretch being watched at the player's time.
  void EndOfCollection();
  /// 0 to 1 of the clip, each second counted once.
  double GetPlayingPercentage() const;
  /// Milliseconds since the clip began.
  int64_t GetTotalTime() const;
  /// The player's time to the nearest second.
  int64_t GetCurrentVideoTime() const;
  /// The slider was let go at `sliderTime`: the player jumps there, and what lies between is not
  /// counted as watched.
  void SeekTo(double sliderTime);

  bool IsUiOn() const;
  void SetUiOn(bool isOn);
  /// The player under the overlay's parent, or else the first in the scene.
  VideoPlayer* Player();
  Button* BackButton() const { return backButton_.Get(); }

  /// The play button's picture while paused, and while playing.
  std::shared_ptr<Sprite> sPlay;
  std::shared_ptr<Sprite> sStop;
  Ref<VideoPlayer> player;
  Ref<Animator> animator;

  static constexpr float waitTimeToUpdateCurrentTime = 0.1f;
  float elapsedTimeToUpdateCurrentTime = 0;
  /// Seconds; a total of 0 is not yet known.
  float currentTime = 0;
  float totalTime = 0;

  TESSLO_DESCRIBE(VideoController, (Component), sPlay, sStop, player, animator, ClickPlayButton,
                  AnimateUI)

 private:
  void OnCreate() override;
  void OnUpdate() override;
  void ClickBackButton();

  /// On the player's object.
  Ref<VideoSetterBase> videoSetter_;
  Ref<Image> playButton_;
  Ref<Text> remainTime_;
  Ref<Text> allTime_;
  Ref<Text> title_;
  Ref<Button> backButton_;
  Ref<VideoSlider> slider_;
  std::optional<PlayTimeCollector> playTimeCollector_;
  std::optional<SeekWatch> seekWatch_;
};

/// On the seek slider, beside its PointerEvents.
class VideoSlider : public Component {
 public:
  void OnPointerDown(const PointerEvent& event);
  void OnDrag(const PointerEvent& event);
  void OnPointerUp(const PointerEvent& event);
  /// Follows the player while it is not held.
  void UpdateSliderValue();

  bool IsTouching() const { return isTouching_; }
  /// The time being chosen, in seconds.
  float CurrentTime() const { return currentTime_; }

  TESSLO_DESCRIBE(VideoSlider, (Component))

 private:
  void OnCreate() override;
  void OnUpdate() override { UpdateSliderValue(); }

  Ref<Slider> slider_;
  Ref<VideoController> controller_;
  float currentTime_ = 0;
  bool isTouching_ = false;
};

/// A tap anywhere on the picture shows or hides the controls, once the last show or hide is over.
class VideoTouch : public Component, public PressListener {
 public:
  Ref<VideoPlayer> videoPlayer;
  Ref<VideoController> videoController;

  TESSLO_DESCRIBE(VideoTouch, (Component), videoPlayer, videoController)

 private:
  void OnCreate() override;
  void OnPointerDown(const PointerEvent& event) override;
};

/// Brings picture and sound up over the clip's first second and down over its last.
class VideoFader : public Component {
 public:
  TESSLO_DESCRIBE(VideoFader, (Component))

 private:
  void OnCreate() override;
  void OnUpdate() override;

  Ref<VideoPlayer> player_;
  Ref<RawImage> rawImage_;
  Ref<AudioSource> audio_;
  Ref<VideoController> controller_;
};

/// Seconds that the player on its object has played, for bindings in a scene.
class PlayingTimer : public Component {
 public:
  /// Of the clip's length.
  double Percent() const;
  /// All but `sparTimeToClear` seconds of it were played.
  bool IsWatchedAllVideo() const;
  float PlayingTime() const { return playingTime_; }

  float sparTimeToClear = 10;

  TESSLO_DESCRIBE(PlayingTimer, (Component), sparTimeToClear)

 private:
  void OnCreate() override;
  void OnUpdate() override;
  double ClipLength() const;

  Ref<VideoPlayer> player_;
  float playingTime_ = 0;
};

}  // namespace tesslo
