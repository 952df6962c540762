/*
 * Makes the video player known as a class and video clips decodable as assets.
 */
#include "engine/assets/assets.h"
#include "engine/core/register_classes.h"
#include "engine/video/video_player.h"

namespace tesslo {

void RegisterVideoClasses() {
  RegisterClasses<VideoPlayer>();
  Assets::AddDecoder(VideoClip::kAssetType, VideoClip::Decode);
}

}  // namespace tesslo
