#include "engine/core/register_classes.h"
#include "engine/video/video_player.h"
#include "video/intro_video.h"

namespace tesslo {

void RegisterIntroVideoClasses() { RegisterClasses<IntroVideo>(); }

}  // namespace tesslo
