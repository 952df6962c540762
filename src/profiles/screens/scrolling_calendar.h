/// The birth-year list of the kid forms, and its month twin: a wheel of entries that comes to rest
/// with one on the middle marker. A tap beside the middle moves the wheel one entry towards it.
/// Each sits in a small popup whose yes answers with the entry in the middle.
#pragma once

#include "engine/scene/component.h"

namespace tesslo {

class Button;
class SnapList;
class Text;

/// What the year list and the month list share. The entries are made once, at creation.
class ScrollingCalendarBase : public Component {
 public:
  using Answer = std::function<void(const std::string& entry)>;

  /// The text of the entry in the middle.
  std::string Result() const;
  /// Answers `onClickYes` with the entry in the middle.
  void OnSaveYear();
  /// One entry on, to the newer years or later months, or one back.
  void ScrollUp();
  void ScrollDown();
  /// Stands at once on that entry; on the first one shown for an empty text.
  void JumpTo(const std::string& entry);
  /// The yes and the close of the popup scene.
  void SaveInPopup();
  void CloseInPopup();

  Answer onClickYes;
  /// The content of the snapping list; the entries go in here.
  Ref<Object> scrollingPanel;
  /// An inactive entry to copy, with a `Text` below it.
  Ref<Object> buttonTemplate;
  Ref<Object> center;
  Ref<SnapList> verticalScroller;
  /// The space between two entries.
  float step = 80;

  TESSLO_DESCRIBE(ScrollingCalendarBase, (Component), scrollingPanel, buttonTemplate, center,
                  verticalScroller, step, OnSaveYear, ScrollUp, ScrollDown, SaveInPopup,
                  CloseInPopup)

 protected:
  /// The texts of the entries, bottom first, and how each entry is named.
  virtual std::vector<std::string> Entries() const = 0;
  virtual std::string EntryName(const std::string& entry) const = 0;
  /// Where the wheel stands when it is first shown.
  virtual int FirstEntry(int count) const { return count - 1; }

  void OnCreate() override;
  void OnLateUpdate() override;

 private:
  void OnTapEntry(int tapped);
  void MarkCentred();

  std::vector<Ref<Object>> buttons;
  int marked_ = -2;
};

/// The last eleven years, this one on top and in the middle at first.
class ScrollingCalendar : public ScrollingCalendarBase {
 public:
  /// Loads the popup scene of the list on top of the screen; its yes answers `answer`.
  static void ShowPopup(Answer answer);
  /// Closes the popup scene without an answer.
  static void Hide();
  /// Closes it, then answers with the year in the middle.
  static void SaveYear();

  void YearsScrollUp() { ScrollUp(); }
  void YearsScrollDown() { ScrollDown(); }

  TESSLO_DESCRIBE(ScrollingCalendar, (ScrollingCalendarBase), YearsScrollUp, YearsScrollDown)

 protected:
  std::vector<std::string> Entries() const override;
  std::string EntryName(const std::string& entry) const override { return "Year_" + entry; }
  /// On the year of a child of five, in the middle of the years offered, so that the wheel
  /// shows years on both sides of its marker.
  int FirstEntry(int count) const override { return std::max(count - 1 - kTypicalAge, 0); }
  void OnCreate() override;

 private:
  static constexpr int kTypicalAge = 5;
};

/// The twelve months, January at the bottom and in the middle at first.
class MonthScrollingCalendar : public ScrollingCalendarBase {
 public:
  static constexpr const char* MONTHS[] = {"January",   "February", "March",    "April",
                                           "May",       "June",     "July",     "August",
                                           "September", "October",  "November", "December"};

  static void ShowPopup(Answer answer);
  static void Hide();
  static void Save();

  TESSLO_DESCRIBE(MonthScrollingCalendar, (ScrollingCalendarBase))

 protected:
  std::vector<std::string> Entries() const override;
  std::string EntryName(const std::string& entry) const override { return "Month_" + entry; }
  int FirstEntry(int) const override { return 0; }
  void OnCreate() override;
};

/// The popup around a list, inside a kid form.
class BirthYearPopup : public Component {
 public:
  void Open(ScrollingCalendarBase::Answer birthEditFinish);
  void Close();
  void OnClickSave();

  Ref<Button> saveBtn;
  Ref<ScrollingCalendarBase> scrollingCalendar;

  TESSLO_DESCRIBE(BirthYearPopup, (Component), saveBtn, scrollingCalendar, Close, OnClickSave)

 private:
  void OnCreate() override;

  ScrollingCalendarBase::Answer birthEditFinish;
};

/// The same around the month list.
class BirthMonthPopup : public BirthYearPopup {
 public:
  TESSLO_DESCRIBE(BirthMonthPopup, (BirthYearPopup))
};

}  // namespace tesslo
