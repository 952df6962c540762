/// The gallery page of subtitles: a short clip in the song player, with its lines in English and
/// Korean and the panel that picks the language. At the clip's end, or on back, it plays again
/// instead of leaving the gallery.
#pragma once

#include "video/video_setter.h"

namespace tesslo {

class SubtitlesPage : public Component {
 public:
  /// Its bundle or built-in folder, clip and subtitle files share the name.
  std::string clipName;
  std::string title;
  Ref<VideoSetter> player;

  TESSLO_DESCRIBE(SubtitlesPage, (Component), clipName, title, player)

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void PlayAgain();
};

}  // namespace tesslo
