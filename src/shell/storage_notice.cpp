#include "shell/storage_notice.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/scenes.h"
#include "engine/store/storage.h"
#include "engine/store/unsaved_writes.h"
#include "shell/message_box_popup.h"
#include "shell/util/common_extension.h"

namespace tesslo {
namespace {

constexpr const char* kDiskFullText = "STORAGE_CAPACITY";
constexpr const char* kNotWritableText = "STORAGE_NOT_WRITABLE";

/// The intro has boxes of its own, and its tap to start stays free for the child.
constexpr const char* kIntroScene = "IntroScene";

/// A box that opens while the screen is being left would be taken away with it.
bool IsFree() {
  return !MessageBoxPopup::IsRequested() && !Scenes::IsPending() &&
         !Scenes::IsLeaving(Scenes::Active()) && !Scenes::IsLoaded(kIntroScene);
}

}  // namespace

const char* StorageNotice::TextKeyFor(const FileError& error) {
  return error.IsDiskFull() ? kDiskFullText : kNotWritableText;
}

void StorageNotice::Tell(std::string textKey) {
  if (std::ranges::find(waiting_, textKey) != waiting_.end()) return;
  Log::Warning("The parent is told {}", textKey);
  waiting_.push_back(std::move(textKey));
}

void StorageNotice::OnCreate() {
  UnsavedWrites::Failing().Add(this, [](const FileError& error) { Tell(TextKeyFor(error)); });
  Storage::CredentialsSetAside().Add(this, [] { Tell(kSignInDamaged); });
  StartTask(ShowWhenFree());
}

Task StorageNotice::ShowWhenFree() {
  while (true) {
    co_await Until([] { return !waiting_.empty() && IsFree(); });
    std::string key = std::move(waiting_.front());
    waiting_.pop_front();
    const Completion<> answered;
    MessageBoxPopup::ShowMessageBox(ToLocalizedText(key), answered);
    co_await Until([] { return !MessageBoxPopup::IsRequested(); });
    // Taken away unread, by another box or by a change of scene: it comes again.
    if (!answered.IsDone() && std::ranges::find(waiting_, key) == waiting_.end()) {
      waiting_.push_front(std::move(key));
    }
  }
}

}  // namespace tesslo
