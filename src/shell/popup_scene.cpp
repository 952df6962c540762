/*
 * Loads and unloads a scene by name, while `isWanted_` remembers a Close that the list of loaded
 * scenes does not show yet.
 */
#include "shell/popup_scene.h"

#include "engine/scene/scenes.h"

namespace tesslo {

void PopupScene::Open() {
  Close();
  isWanted_ = true;
  loaded_ = Scenes::Load(name_, LoadMode::Additive);
}

void PopupScene::Close() {
  if (!IsOpen()) return;
  isWanted_ = false;
  Scenes::Unload(name_);
  for (const Scene* scene : Scenes::Loaded()) {
    if (scene->Name() != name_) continue;
    // Walks a copy, since switching a root off can run code that changes the list.
    for (Object* root : std::vector(scene->Roots())) root->SetActive(false);
  }
}

bool PopupScene::IsOpen() const {
  return isWanted_ && (Scenes::IsLoaded(name_) || Scenes::IsPending(name_));
}

}  // namespace tesslo
