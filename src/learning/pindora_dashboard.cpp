#include "learning/pindora_dashboard.h"

#include "engine/scene/scenes.h"
#include "shell/debug.h"

namespace tesslo {

void PindoraDashboard::Show() {
  if (!Scenes::Exists(kSceneName)) {
    Debug::LogWarning("{} is not part of this build", kSceneName);
    return;
  }
  if (Scenes::IsLoaded(kSceneName) || Scenes::IsPending(kSceneName)) return;
  Scenes::Load(kSceneName, LoadMode::Additive);
}

}  // namespace tesslo
