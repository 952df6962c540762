/*
 * Runs callers' work once the busy overlay has loaded. Show queues the work and starts a task for
 * it; the first task to wake empties the whole queue in order, and the others find nothing left.
 * The cancel button stops the app manager's tasks and adds to a count by which callers can tell
 * that it happened.
 */
#include "shell/loading_popup.h"

#include <deque>

#include "engine/core/log.h"
#include "shell/app_manager.h"
#include "shell/popup_scene.h"

namespace tesslo {
namespace {

constexpr float kSecondsBeforeCancel = 5;

PopupScene scene("LoadingPopupScene");
std::deque<Action> waiting;
int cancelCount = 0;

Task CallWaiting(Completion<bool> loaded) {
  co_await loaded;
  while (!waiting.empty()) {
    const Action next = std::move(waiting.front());
    waiting.pop_front();
    Guarded("the work behind the loading popup", next);
  }
}

}  // namespace

void LoadingPopup::Show(Action onLoaded) {
  // Open would replace the overlay that is up and start its wait for the cancel button anew.
  if (!scene.IsOpen()) scene.Open();
  if (!onLoaded) return;
  waiting.push_back(std::move(onLoaded));
  // Not the overlay's own task, since it may be gone again before its first frame.
  static TaskGroup& tasks = *new TaskGroup;
  tasks.Start(CallWaiting(scene.Loaded()));
}

Completion<> LoadingPopup::Show() {
  const Completion<> shown;
  Show(shown);
  return shown;
}

void LoadingPopup::Hide() { scene.Close(); }
bool LoadingPopup::IsShowing() { return scene.IsOpen(); }

void LoadingPopup::OnCreate() { OfferCancelLater(*this, cancelButton, kSecondsBeforeCancel); }

void LoadingPopup::OnClickCancelButton() {
  StopAppManagerTasks();
  Hide();
}

void OfferCancelLater(Component& popup, const Ref<Object>& cancelButton, float seconds) {
  cancelButton->SetActive(false);
  popup.StartTask([cancelButton, seconds]() -> Task {
    co_await Seconds(seconds);
    if (cancelButton) cancelButton->SetActive(true);
  });
}

void StopAppManagerTasks() {
  // A caller that notes 2 before its work and finds 3 afterwards knows that it was cancelled.
  ++cancelCount;
  if (AppManager::instance) AppManager::instance->StopAllTasks();
}

int CancelCount() { return cancelCount; }

}  // namespace tesslo
