/*
 * Takes one clip from preparation to hand-over. The end of the clip, an error, a missing player or
 * clip, a failed preparation and the skip key all raise the same flag, and OnUpdate turns it into
 * the call to the intro manager, so no player callback hands over by itself.
 */
#include "video/intro_video.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/video/video_player.h"
#include "shell/boot/intro_manager.h"

namespace tesslo {

void IntroVideo::OnEnable() {
  if (!videoPlayer) return;
  videoPlayer->onEnd.Add(this, [this] { continueToRunning_ = true; });
  videoPlayer->onError.Add(this, [this](const std::string& message) {
    Log::Error("Video Playback Error: {}", message);
    continueToRunning_ = true;
  });
}

void IntroVideo::OnDisable() {
  if (!videoPlayer) return;
  videoPlayer->onEnd.Remove(this);
  videoPlayer->onError.Remove(this);
}

void IntroVideo::OnStart() {
  if (!videoPlayer) {
    Log::Error("Null source player.");
    continueToRunning_ = true;
    return;
  }
  videoPlayer->opacity = 1;
  if (!videoPlayer->clip) {
    continueToRunning_ = true;
    return;
  }
  Log::Info("Intro Video: Preparing video.");
  videoPlayer->onPrepared.Add(this, [this] {
    videoPlayer->onPrepared.Remove(this);
    // The intro never waits on a player that cannot play.
    if (!videoPlayer->IsPrepared()) {
      Log::Error("Source player not prepared.");
      continueToRunning_ = true;
      return;
    }
    Log::Info("Intro Video: Finished preparing video.");
    videoPlayer->Play();
  });
  // Comes after the listener is added, so that a player which is ready at once is still heard.
  videoPlayer->Prepare();
}

void IntroVideo::OnUpdate() {
  // The flag is read before the key, so a key press hands over one frame later.
  if (continueToRunning_) StopVideoAndContinueToRunningState();
  if (Input::WasKeyPressed("Right")) continueToRunning_ = true;
}

void IntroVideo::StopVideoAndContinueToRunningState() {
  // Cleared first, so that one request makes one hand-over and not one on every frame.
  continueToRunning_ = false;
  if (IntroManager::_instance) IntroManager::_instance->VideoPlayerEnd();
  Log::Info("Source player End.");
}

void IntroVideo::OnDestroy() {
  if (!videoPlayer) return;
  videoPlayer->clip = nullptr;
  videoPlayer->targetCamera = nullptr;
  videoPlayer->audioSource = nullptr;
}

}  // namespace tesslo
