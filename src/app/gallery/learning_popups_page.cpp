/*
 * Shows the star and stamp popups and reports their progress in the status text. Each close action
 * is set before its popup is shown.
 */
#include "app/gallery/learning_popups_page.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "learning/learning_popups.h"

namespace tesslo {

void LearningPopupsPage::ShowStars(int count) {
  status->text = fmt::format("{} stars light up…", count);
  starPopup->OnCloseAction(
      Bind(this, [this, count] { status->text = fmt::format("{} stars flew off.", count); }));
  starPopup->Show(count);
}

void LearningPopupsPage::ShowStamp() {
  if (stamps.empty()) return;
  // The remainder wraps the counter: three stamps come up as 0, 1, 2, then 0 again.
  const std::shared_ptr<Sprite> stamp = stamps[nextStamp_++ % stamps.size()];
  status->text = "Tap the stamp to stick it on.";
  stampPopup->OnCloseAction(Bind(this, [this] { status->text = "Stuck on the card!"; }));
  stampPopup->Show(stamp, stampTarget);
}

}  // namespace tesslo
