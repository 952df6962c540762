/// The busy overlay, shown while a request or a download runs. After a while it offers a way out.
#pragma once

#include "engine/scene/component.h"

namespace tesslo {

class LoadingPopup : public Component {
 public:
  /// Calls `onLoaded` once the overlay is there, at once if it is already. Callers that wait
  /// together share one overlay and are called in order, even if it is hidden meanwhile.
  static void Show(Action onLoaded);
  /// The same for tasks, and for callers with nothing to start.
  static Completion<> Show();
  /// Does nothing when there is no overlay.
  static void Hide();
  static bool IsShowing();

  /// Stops every task of the app manager, and hides.
  void OnClickCancelButton();

  Ref<Object> cancelButton;

  TESSLO_DESCRIBE(LoadingPopup, (Component), cancelButton, OnClickCancelButton)

 private:
  void OnCreate() override;
};

/// For the busy popups: hides `cancelButton` and shows it once `popup` has been up for `seconds`.
void OfferCancelLater(Component& popup, const Ref<Object>& cancelButton, float seconds);
/// What their cancel does: stops every task of the app manager, the work they wait for included.
void StopAppManagerTasks();
/// How many times that has been done. A call under the loading popup that began before the last
/// of them was cancelled with its waiter.
int CancelCount();

}  // namespace tesslo
