/*
 * Reads the numbers off the popup's own buttons, so it passes the lock whatever numbers are shown.
 */
#include "tests/support/number_lock.h"

#include <algorithm>

#include "engine/scene/scenes.h"
#include "engine/ui/text.h"
#include "shell/kid_lock_popup.h"

namespace tesslo {

void PassNumberLock(Driver& app) {
  app.WaitTappable("KidLock/Dialog/Panel/Close");
  std::vector<int> numbers;
  for (const Ref<Object>& button : Scenes::Find<KidLockPopup>()->numberButtons) {
    numbers.push_back(std::stoi(button->FindBelow<Text>()->text));
  }
  // Sorted as integers: 9 comes before 10, which as text would come first.
  std::ranges::sort(numbers);
  for (const int number : numbers) app.Tap(std::to_string(number));
}

}  // namespace tesslo
