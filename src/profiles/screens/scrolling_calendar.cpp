/*
 * Builds a wheel of text entries and hands the entry at its resting place to a callback, either in
 * a popup scene of its own or inside a form. ShowPopup leaves the callback in Pending and loads
 * the scene; a list created there takes it through AdoptPending, or hides if the other kind was
 * asked for. The static saves then read the showing list, unload the scene and answer. An entry
 * has the same index in Entries, buttons and verticalScroller, so their order must stay the same.
 */
#include "profiles/screens/scrolling_calendar.h"

#include "engine/core/clock.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/snap_list.h"
#include "engine/ui/text.h"
#include "profiles/screens/kid_form_rules.h"
#include "shell/debug.h"

namespace tesslo {
namespace {

constexpr const char* kPopupScene = "ScrollPopupScene";

/// The answer that the next list of the popup scene gives, and which list that is.
struct PendingPopup {
  ScrollingCalendarBase::Answer answer;
  bool isMonths = false;
};
PendingPopup& Pending() {
  static PendingPopup pending;
  return pending;
}

void LoadPopup(ScrollingCalendarBase::Answer answer, bool isMonths) {
  // Written before the load, because the lists read it in their OnCreate.
  Pending() = {std::move(answer), isMonths};
  if (!Scenes::IsLoaded(kPopupScene)) Scenes::Load(kPopupScene, LoadMode::Additive);
}

void UnloadPopup() {
  for (ScrollingCalendarBase* calendar : Scenes::FindAll<ScrollingCalendarBase>()) {
    // Hidden before the unload is asked for, so the list is off screen however long the unload
    // takes.
    if (calendar->Owner().OwnScene().Name() == kPopupScene) calendar->Owner().SetActive(false);
  }
  if (Scenes::IsLoaded(kPopupScene)) Scenes::Unload(kPopupScene);
}

/// The list of the popup scene that is showing, if any.
ScrollingCalendarBase* PopupList() {
  for (ScrollingCalendarBase* calendar : Scenes::FindAll<ScrollingCalendarBase>()) {
    if (calendar->Owner().OwnScene().Name() == kPopupScene) return calendar;
  }
  return nullptr;
}

void SaveFromPopup() {
  ScrollingCalendarBase* list = PopupList();
  const std::string entry = list ? list->Result() : "";
  // The entry and the answer are copied before the scene goes. The answer is called last and from
  // a copy, so it may open the popup again and replace what Pending holds.
  const ScrollingCalendarBase::Answer answer = Pending().answer;
  UnloadPopup();
  if (list) CallIfSet(answer, entry);
}

/// In the popup scene a list takes the waiting answer, and shows only if it was asked for.
void AdoptPending(ScrollingCalendarBase& calendar, bool isMonths) {
  if (calendar.Owner().OwnScene().Name() != kPopupScene) return;
  const bool isAsked = Pending().isMonths == isMonths;
  if (isAsked) calendar.onClickYes = Pending().answer;
  calendar.Owner().SetActive(isAsked);
}

}  // namespace

void ScrollingCalendarBase::OnCreate() {
  if (!scrollingPanel || !buttonTemplate) return;
  const std::vector<std::string> entries = Entries();
  for (size_t i = 0; i < entries.size(); ++i) {
    Object& entry = buttonTemplate->Clone(scrollingPanel.Get());
    entry.name = EntryName(entries[i]);
    entry.SetLocalScale(Vec3(1));
    // Higher indexes sit higher up: with a step of 80, entry 3 stands at 240.
    entry.SetAnchoredPosition({0, step * static_cast<float>(i)});
    entry.SetActive(true);
    if (auto* label = entry.FindBelow<Text>(Search::All)) label->text = entries[i];
    if (auto* button = entry.Get<Button>()) {
      button->onClick.Add(this, [this, i] { OnTapEntry(static_cast<int>(i)); });
    }
    buttons.emplace_back(&entry);
  }
  if (verticalScroller && !entries.empty()) {
    // With eleven entries FirstEntry gives 11 - 1 - 5 = 5 for the years; for the months it gives
    // 0.
    verticalScroller->JumpTo(FirstEntry(static_cast<int>(entries.size())));
  }
}

std::string ScrollingCalendarBase::Result() const {
  if (!verticalScroller) return "";
  // What a quick parent taps yes on is where the wheel is going, not where it still is.
  const int centred = verticalScroller->Resting();
  // The index comes from the scroller, so one outside the entries, such as -1, gives the empty
  // text.
  if (centred < 0 || centred >= static_cast<int>(buttons.size()) || !buttons[centred]) return "";
  const auto* label = buttons[centred]->FindBelow<Text>(Search::All);
  return label ? label->text : "";
}

void ScrollingCalendarBase::OnSaveYear() { CallIfSet(onClickYes, Result()); }

void ScrollingCalendarBase::ScrollUp() {
  if (verticalScroller) verticalScroller->SnapTo(verticalScroller->Current() + 1);
}

void ScrollingCalendarBase::ScrollDown() {
  // At entry 0 one step down would be -1, so the wheel is sent to 0 instead.
  if (verticalScroller) verticalScroller->SnapTo(std::max(verticalScroller->Current() - 1, 0));
}

void ScrollingCalendarBase::JumpTo(const std::string& entry) {
  if (entry.empty() && verticalScroller && !buttons.empty()) {
    return verticalScroller->JumpTo(FirstEntry(static_cast<int>(buttons.size())));
  }
  for (size_t i = 0; i < buttons.size(); ++i) {
    const auto* label = buttons[i] ? buttons[i]->FindBelow<Text>(Search::All) : nullptr;
    if (label && label->text == entry && verticalScroller) {
      // A text that matches no entry never gets here and leaves the wheel where it is.
      verticalScroller->JumpTo(static_cast<int>(i));
    }
  }
}

void ScrollingCalendarBase::SaveInPopup() { SaveFromPopup(); }
void ScrollingCalendarBase::CloseInPopup() { UnloadPopup(); }

void ScrollingCalendarBase::OnTapEntry(int tapped) {
  if (!verticalScroller) return;
  // Read once, so a tap makes one step however far away it is: with 4 in the middle, a tap on 7
  // goes to 5.
  const int centred = verticalScroller->Current();
  if (tapped < centred) ScrollDown();
  if (tapped > centred) ScrollUp();
}

void ScrollingCalendarBase::OnLateUpdate() { MarkCentred(); }

void ScrollingCalendarBase::MarkCentred() {
  // The entry that the wheel is going to, so that a tap reads as chosen while the wheel glides.
  const int centred = verticalScroller ? verticalScroller->Resting() : -1;
  // The labels are touched only when the index changes. marked_ starts at -2, which neither an
  // entry nor the -1 of a missing scroller equals, so the first pass paints.
  if (std::exchange(marked_, centred) == centred) return;
  // Only the entry in the middle reads as chosen.
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (!buttons[i]) continue;
    if (auto* label = buttons[i]->FindBelow<Text>(Search::All)) {
      label->bold = static_cast<int>(i) == centred;
      label->color.a = static_cast<int>(i) == centred ? 1.0f : 0.45f;
    }
  }
}

void ScrollingCalendar::OnCreate() {
  AdoptPending(*this, false);
  ScrollingCalendarBase::OnCreate();
}

std::vector<std::string> ScrollingCalendar::Entries() const {
  // Local time decides the year: shortly after midnight on 1 January the new year already counts,
  // even where UTC is still in the old one.
  const int currentYear = std::stoi(FormatTime(Clock::UnixMilliseconds(), "%Y", TimeZone::Local));
  Debug::Log("$$$$$$$$$$$$$ currentYear : {}", currentYear);
  std::vector<std::string> years;
  for (const int year : BirthYearsOffered(currentYear)) years.push_back(std::to_string(year));
  return years;
}

void ScrollingCalendar::ShowPopup(Answer answer) { LoadPopup(std::move(answer), false); }
void ScrollingCalendar::Hide() { UnloadPopup(); }
void ScrollingCalendar::SaveYear() { SaveFromPopup(); }

void MonthScrollingCalendar::OnCreate() {
  AdoptPending(*this, true);
  ScrollingCalendarBase::OnCreate();
}

std::vector<std::string> MonthScrollingCalendar::Entries() const {
  // The array's order is the wheel's: January gets index 0 and December 11.
  return {std::begin(MONTHS), std::end(MONTHS)};
}

void MonthScrollingCalendar::ShowPopup(Answer answer) { LoadPopup(std::move(answer), true); }
void MonthScrollingCalendar::Hide() { UnloadPopup(); }
void MonthScrollingCalendar::Save() { SaveFromPopup(); }

void BirthYearPopup::OnCreate() {
  if (saveBtn) saveBtn->onClick.Add(this, &BirthYearPopup::OnClickSave);
}

void BirthYearPopup::Open(ScrollingCalendarBase::Answer answer) {
  birthEditFinish = std::move(answer);
  Owner().SetActive(true);
}

void BirthYearPopup::OnClickSave() {
  // Read before the popup closes. Without a list the answer is still called, with the empty text,
  // whereas SaveFromPopup then calls nothing.
  const std::string entry = scrollingCalendar ? scrollingCalendar->Result() : "";
  Close();
  CallIfSet(birthEditFinish, entry);
}

void BirthYearPopup::Close() { Owner().SetActive(false); }

}  // namespace tesslo
