/// Where sounds go: to the speakers, or on a stepped clock to whoever records them.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/event.h"

namespace tesslo {

struct Channel;

namespace Audio {

/// Raised whenever a source starts a clip, one-shots included.
Event<AudioClip>& ClipStarted();

/// On a stepped clock nothing is decoded or mixed until this is called.
void StartRecording();
/// The mix since the start or the last call, at 44,100 samples a second.
std::vector<StereoSample> TakeRecording();

/// For voices: whether anything would hear a channel, and handing one over.
bool HasOutput();
void Send(std::shared_ptr<Channel> channel);

/// The runtime calls these. Sounds begin to be heard at the end of the frame that played them.
void Update();
void Shutdown();

}  // namespace Audio
}  // namespace tesslo
