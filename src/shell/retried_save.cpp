/*
 * Runs a save and turns a FileError into a false result, so the caller can go on and try again
 * later; other exceptions pass through. Run does not ask IsDue itself, which is left to the
 * caller.
 */
#include "shell/retried_save.h"

#include "engine/core/clock.h"
#include "engine/store/files.h"
#include "shell/debug.h"
#include "shell/message_box_popup.h"
#include "shell/util/common_extension.h"

namespace tesslo {

bool RetriedSave::Run(const std::function<void()>& save) {
  try {
    save();
    if (std::exchange(isFailing_, false)) Debug::LogWarning("saved {} again", what_);
    isBoxDue_ = false;
  } catch (const FileError& error) {
    const double now = Clock::RealTime();
    // Counted from the last failure, not from the last report, so a save that keeps failing at
    // shorter intervals is logged once.
    const bool isNews = !failedAt_ || now - *failedAt_ >= kQuietSeconds;
    failedAt_ = now;
    isFailing_ = true;
    if (isNews) {
      Debug::LogError("cannot save {}: {}", what_, error.what());
      isBoxDue_ = error.IsDiskFull();
    }
  }
  ShowBoxWhenFree();
  return !isFailing_;
}

bool RetriedSave::IsDue() const {
  return !isFailing_ || Clock::RealTime() - failedAt_.value_or(0) >= kRetrySeconds;
}

void RetriedSave::ShowBoxWhenFree() {
  if (!isBoxDue_ || MessageBoxPopup::IsOpen()) return;
  isBoxDue_ = false;
  MessageBoxPopup::ShowMessageBox(ToLocalizedText("STORAGE_CAPACITY"));
}

}  // namespace tesslo
