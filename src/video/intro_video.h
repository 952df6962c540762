/// Plays the app's intro clip and hands over to the intro when it ends, cannot play, or is
/// skipped with the right arrow key.
#pragma once

#include "engine/scene/component.h"

namespace tesslo {

class VideoPlayer;

class IntroVideo : public Component {
 public:
  /// Tells the intro that the clip is over.
  void StopVideoAndContinueToRunningState();

  Ref<VideoPlayer> videoPlayer;

  TESSLO_DESCRIBE(IntroVideo, (Component), videoPlayer)

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  /// A hand-over is due on the next frame.
  bool continueToRunning_ = false;
};

}  // namespace tesslo
