/*
 * Opens a year or month picker, either a popup placed in the form or a popup scene, and hands it a
 * callback from Into that writes the choice into the matching field.
 */
#include "app/gallery/kid_pickers_page.h"

namespace tesslo {

void KidPickersPage::OpenYear() {
  if (yearPopup) yearPopup->Open(Into(yearText));
}

void KidPickersPage::OpenMonth() {
  if (monthPopup) monthPopup->Open(Into(monthText));
}

void KidPickersPage::ShowYearScene() { ScrollingCalendar::ShowPopup(Into(sceneYearText)); }

void KidPickersPage::ShowMonthScene() { MonthScrollingCalendar::ShowPopup(Into(sceneMonthText)); }

std::function<void(const std::string&)> KidPickersPage::Into(const Ref<Text>& field) {
  // Captures its own copy of the reference, since the callback runs after Into has returned. An
  // empty entry clears the field and brings the hint back.
  return Bind(this, [field](const std::string& entry) {
    if (!field) return;
    field->text = entry;
    Object* box = field->Owner().Parent();
    if (Object* hint = box ? box->FindChild("Placeholder") : nullptr)
      hint->SetActive(entry.empty());
  });
}

}  // namespace tesslo
