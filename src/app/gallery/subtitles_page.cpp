#include "app/gallery/subtitles_page.h"

namespace tesslo {

void SubtitlesPage::OnCreate() {
  // The player takes its video from the store when it starts, after this.
  VideoDataStorage::videoInfo = {.fileName = clipName, .name = title, .version = 1};
  VideoSetterBase::OnComplete = [this](const std::function<void()>&) { PlayAgain(); };
}

void SubtitlesPage::OnDestroy() { VideoSetterBase::OnComplete = nullptr; }

void SubtitlesPage::PlayAgain() {
  if (!player) return;
  player->SetVideoAndPlay(player->videoInfo);
  if (player->controller && player->controller->BackButton()) {
    player->controller->BackButton()->SetInteractable(true);
  }
}

}  // namespace tesslo
