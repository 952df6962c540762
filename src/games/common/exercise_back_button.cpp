/*
 * Ties the owner's Button, if there is one, to GoBack.
 */
#include "games/common/exercise_back_button.h"

#include "engine/ui/button.h"
#include "learning/datacollection/common_data_collection_manager.h"
#include "shell/app_manager.h"

namespace tesslo {

void ExerciseBackButton::OnCreate() {
  if (auto* button = Owner().Get<Button>()) button->onClick.Add(this, [this] { GoBack(); });
}

void ExerciseBackButton::GoBack() {
  // Sets the flag before the listeners run, so a call to GoBack from within onBack also ends here.
  if (std::exchange(isPressed, true)) return;
  onBack.Invoke();
  CommonDataCollectionManager::UnitClose(CommonDataCollectionManager::ButtonType::back);
  if (AppManager::instance) AppManager::instance->BeforeSceneChange();
}

}  // namespace tesslo
