/*
 * Hands the video components to the engine's class registry in one call; a new component joins
 * them by being added to the list.
 */
#include "engine/core/register_classes.h"
#include "engine/video/video_player.h"
#include "video/intro_video.h"
#include "video/subtitle_displayer.h"
#include "video/video_setter.h"

namespace tesslo {

void RegisterIntroVideoClasses() {
  RegisterClasses<IntroVideo, VideoController, VideoSlider, VideoTouch, VideoFader, PlayingTimer,
                  VideoSetterSongs, VideoSetter, SubtitleDisplayer, LanguageSetter>();
}

}  // namespace tesslo
