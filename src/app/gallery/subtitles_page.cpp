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
  VideoController* controls = player->controller.Get();
  if (!controls) return;
  // Leaving hid the controls and took back its button.
  controls->AnimateUI(true);
  if (controls->BackButton()) controls->BackButton()->SetInteractable(true);
}

}  // namespace tesslo
