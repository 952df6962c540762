/*
 * Keeps the overlay, the seek slider and the player in step. While the overlay is on, the
 * controller copies the player's time, or the held slider's, into currentTime, and the slider,
 * when free, turns that back into a handle position. Dragging only chooses a time; letting go
 * passes it to SeekTo, which informs the seek watch before it moves the player. The collector and
 * the watch exist from OnStartVideo on, so counting calls before that do nothing or give 0. The
 * fader and the timer work from the player on their own object.
 */
#include "video/video_controls.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/input/pointer_events.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "video/video_setter.h"

namespace tesslo {
namespace {

// Gives null both for a missing child and for a child without the component, so one null test
// covers either case.
template <class T>
T* PartAt(const Object& owner, std::string_view path) {
  const Object* part = owner.FindChild(path);
  return part ? part->Get<T>() : nullptr;
}

}  // namespace

void VideoController::OnCreate() {
  playButton_ = PartAt<Image>(Owner(), "UnderBar/PlayButton");
  remainTime_ = PartAt<Text>(Owner(), "UnderBar/RemainTime");
  allTime_ = PartAt<Text>(Owner(), "UnderBar/AllTime");
  title_ = PartAt<Text>(Owner(), "AboveTap/Title");
  backButton_ = PartAt<Button>(Owner(), "AboveTap/BackButton");
  slider_ = Owner().FindBelow<VideoSlider>(Search::All);
  // A player that is already set is kept; the search only fills an empty reference.
  if (!player && Owner().Parent()) player = Owner().Parent()->FindBelow<VideoPlayer>(Search::All);
  if (!animator) animator = Owner().Get<Animator>();
  if (backButton_) backButton_->onClick.Add(this, &VideoController::ClickBackButton);
  // The controls show when the scene opens, so that back is at hand while the clip loads.
  SetUiOn(true);
}

VideoPlayer* VideoController::Player() {
  if (!player) {
    const std::vector<VideoPlayer*> all = Scenes::FindAll<VideoPlayer>(Search::All);
    if (!all.empty()) player = all.front();
  }
  return player.Get();
}

void VideoController::ClickBackButton() {
  // The setter sits on the player's object and is looked up at the first press, when the player
  // can be found even if it was not there at creation.
  if (!videoSetter_ && Player()) videoSetter_ = Player()->Owner().Get<VideoSetterBase>();
  // Turned off before the call, so that a second press cannot ask to leave again.
  if (backButton_) backButton_->SetInteractable(false);
  if (videoSetter_) videoSetter_->RecordAndGoBackToPrevScene();
}

bool VideoController::IsUiOn() const { return animator && animator->GetBool("isOn"); }

void VideoController::SetUiOn(bool isOn) {
  if (animator) animator->SetBool("isOn", isOn);
}

void VideoController::AnimateUI(bool isOn) {
  if (IsUiOn() != isOn) SetUiOn(isOn);
}

void VideoController::SetTitle(const std::string& text) {
  if (title_) title_->SetText(text);
}

void VideoController::ClickPlayButton() {
  VideoPlayer* video = Player();
  // A clip source without its clip has nothing to play, so the press is dropped; a URL source
  // passes this test.
  if (!video || (video->source == VideoPlayer::Source::Clip && !video->clip)) return;
  if (video->IsPlaying()) {
    video->Pause();
    // Pausing closes the watched stretch at the player's time and playing opens a new one there,
    // so paused time adds nothing to what was watched.
    if (playTimeCollector_) playTimeCollector_->EndOfCollection(video->Time());
  } else {
    video->Play();
    if (playTimeCollector_) playTimeCollector_->StartCollection(video->Time());
  }
  RetrievePlayerUI();
}

void VideoController::RetrievePlayerUI() {
  VideoPlayer* video = Player();
  if (!video || (video->source == VideoPlayer::Source::Clip && !video->clip)) return;
  if (playButton_) playButton_->sprite = video->IsPlaying() ? sStop : sPlay;
  ShowTotalTime();
}

void VideoController::ShowCurrentTime() {
  // Frame times add up until they pass the wait, then the text is rewritten. With frames of 0.03 s
  // and a wait of 0.1 s the sum reaches 0.12 on the fourth frame, and the count starts again from
  // 0.
  elapsedTimeToUpdateCurrentTime += Clock::Delta();
  if (elapsedTimeToUpdateCurrentTime <= waitTimeToUpdateCurrentTime) return;
  elapsedTimeToUpdateCurrentTime = 0;
  if (remainTime_) remainTime_->SetText(ConvertToTimeText(currentTime));
  // A total of 0 means the length was not known yet, so it is asked for again at each text
  // refresh.
  if (totalTime == 0) ShowTotalTime();
}

// A clip gives its own length, a URL source the player's. Without a player or a clip the total
// falls to 0 and the label shows 0:00.
void VideoController::ShowTotalTime() {
  VideoPlayer* video = Player();
  double total = 0;
  if (video && video->source == VideoPlayer::Source::Clip && video->clip) {
    total = video->clip->Length();
  } else if (video && video->source == VideoPlayer::Source::Url) {
    // With no address yet, the label and totalTime keep their last values.
    if (video->url.empty()) return;
    total = video->Length();
  }
  if (allTime_) allTime_->SetText(ConvertToTimeText(total));
  totalTime = static_cast<float>(total);
}

void VideoController::OnStartVideo() {
  // The watch holds a reference to the collector, so it goes first; emplacing a new collector
  // destroys the one it points to.
  seekWatch_.reset();
  playTimeCollector_.emplace();
  seekWatch_.emplace(*playTimeCollector_);
  playTimeCollector_->StartTotalTimer();
  if (VideoPlayer* video = Player()) playTimeCollector_->StartCollection(video->Time());
}

void VideoController::OnUpdate() {
  VideoPlayer* video = Player();
  if (!video) return;
  const bool isTouching = slider_ && slider_->IsTouching();
  if (IsUiOn()) {
    // While the slider is held the elapsed time previews the chosen position, though the player
    // itself has not moved.
    currentTime = static_cast<float>(isTouching ? slider_->CurrentTime() : video->Time());
    ShowCurrentTime();
  }
  if (seekWatch_) {
    // The watch runs even with the overlay hidden and gets the player's real time, not the
    // previewed one.
    seekWatch_->Frame(video->IsPlaying(), isTouching, video->Time(),
                      slider_ ? slider_->CurrentTime() : 0);
  }
}

void VideoController::SeekTo(double sliderTime) {
  VideoPlayer* video = Player();
  if (!video) return;
  // Must come before SetTime: the player's time is still the place where watching stopped, and
  // after the jump it would be lost.
  if (seekWatch_) seekWatch_->Released(video->IsPlaying(), video->Time(), sliderTime);
  video->SetTime(sliderTime);
}

void VideoController::EndOfCollection() {
  VideoPlayer* video = Player();
  if (playTimeCollector_ && video) playTimeCollector_->EndOfCollection(video->Time());
}

double VideoController::GetPlayingPercentage() const {
  // Being const, this reads the stored player and does not search for one as Player() does.
  if (!playTimeCollector_ || !player) return 0;
  return playTimeCollector_->GetPlayingPercentage(player->Length());
}

int64_t VideoController::GetTotalTime() const {
  return playTimeCollector_ ? static_cast<int64_t>(playTimeCollector_->GetTotalTime()) : 0;
}

int64_t VideoController::GetCurrentVideoTime() const {
  return player ? CurrentVideoSecond(player->Time()) : 0;
}

void VideoSlider::OnCreate() {
  slider_ = Owner().Get<Slider>();
  PointerEvents* trigger = Owner().Get<PointerEvents>();
  if (!trigger) trigger = &Owner().Add<PointerEvents>();
  trigger->onDown.Add(this, &VideoSlider::OnPointerDown);
  trigger->onDrag.Add(this, &VideoSlider::OnDrag);
  trigger->onUp.Add(this, &VideoSlider::OnPointerUp);
  if (Owner().Parent()) controller_ = Owner().Parent()->FindAbove<VideoController>();
}

void VideoSlider::OnPointerDown(const PointerEvent& event) {
  if (isTouching_) return;
  isTouching_ = true;
  // The press counts as a first drag, so a tap without movement also chooses a time. The flag is
  // set before this because OnDrag ignores events while it is off.
  OnDrag(event);
}

void VideoSlider::OnDrag(const PointerEvent&) {
  if (!isTouching_ || !controller_ || !slider_) return;
  // The slider's value is a share of the whole: 0.25 of a 200 s clip is 50 s.
  currentTime_ = controller_->totalTime * slider_->value;
}

void VideoSlider::OnPointerUp(const PointerEvent&) {
  if (!isTouching_) return;
  if (controller_) {
    controller_->SeekTo(currentTime_);
    // Puts the handle where the chosen time lies, 50 s of 200 s at 0.25, in case the total changed
    // since the last drag.
    if (slider_) slider_->SetValueSilently(SliderValue(currentTime_, controller_->totalTime));
  }
  // Cleared last, so that the slider counts as held until the player has been moved.
  isTouching_ = false;
}

void VideoSlider::UpdateSliderValue() {
  // currentTime is only refreshed while the overlay is on, so a hidden slider is left as it
  // stands.
  if (isTouching_ || !controller_ || !slider_ || !controller_->IsUiOn()) return;
  slider_->SetValueSilently(SliderValue(controller_->currentTime, controller_->totalTime));
}

void VideoTouch::OnCreate() {
  const Object* parent = Owner().Parent();
  if (!parent) return;
  if (!videoPlayer) videoPlayer = parent->FindBelow<VideoPlayer>(Search::All);
  if (!videoController) videoController = parent->FindBelow<VideoController>(Search::All);
}

void VideoTouch::OnPointerDown(const PointerEvent&) {
  if (!videoController) return;
  Animator* controllerAnim = videoController->animator.Get();
  // A tap during the show or hide would turn it round half-way.
  if (controllerAnim && controllerAnim->CurrentState(0).normalizedTime < 1) return;
  videoController->AnimateUI(!videoController->IsUiOn());
}

void VideoFader::OnCreate() {
  player_ = Owner().Get<VideoPlayer>();
  rawImage_ = Owner().Get<RawImage>();
  audio_ = Owner().Get<AudioSource>();
  const std::vector<VideoController*> controllers = Scenes::FindAll<VideoController>(Search::All);
  if (!controllers.empty()) controller_ = controllers.front();
}

void VideoFader::OnUpdate() {
  if (!player_ || !player_->IsPlaying()) return;
  double t = player_->Time();
  // Past the first second the shade follows the time left, capped at 1. In a 60 s clip, 0.4 s
  // gives 0.4, 30 s gives 1 and 59.5 s gives 0.5; the clamp below turns a negative remainder into
  // 0.
  if (t > 1) t = std::min((controller_ ? controller_->totalTime : 0) - t, 1.0);
  const float shade = std::clamp(static_cast<float>(t), 0.0f, 1.0f);
  // Darkens towards black through the colour channels and leaves the picture's own alpha alone.
  if (rawImage_) rawImage_->color = Color{shade, shade, shade, rawImage_->color.a};
  if (audio_) audio_->volume = shade;
}

void PlayingTimer::OnCreate() {
  player_ = Owner().Get<VideoPlayer>();
  playingTime_ = 0;
}

void PlayingTimer::OnUpdate() {
  // Adds frame time rather than clip time, so a part played twice counts twice and Percent can
  // pass 1.
  if (player_ && player_->IsPlaying()) playingTime_ += Clock::Delta();
}

double PlayingTimer::ClipLength() const { return player_ ? player_->Length() : 0; }

double PlayingTimer::Percent() const {
  const double length = ClipLength();
  return length > 0 ? playingTime_ / length : 0;
}

bool PlayingTimer::IsWatchedAllVideo() const {
  // With 10 s to spare, 190 s played of a 200 s clip is enough and 189 s is not.
  return ClipLength() - playingTime_ <= sparTimeToClear;
}

}  // namespace tesslo
