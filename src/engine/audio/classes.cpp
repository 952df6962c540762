/*
 * Makes the audio components known to files and ties the clip asset type to its decoder.
 */
#include "engine/assets/assets.h"
#include "engine/audio/audio_source.h"
#include "engine/core/register_classes.h"

namespace tesslo {

void RegisterAudioClasses() {
  RegisterClasses<AudioSource, AudioListener>();
  Assets::AddDecoder(AudioClip::kAssetType, AudioClip::Decode);
}

}  // namespace tesslo
