/// The reader's say on page turns. A turn starts by a drag, a button or the idle hint; while a
/// button turn runs, or before the first page of a book has been shown, every other start, move
/// and release is refused, so that a flick cannot cancel a turn that the clock completes.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace tesslo {

class PageTurnGate {
 public:
  /// The hint lifts the corner after this long without narration or a drag, for this long.
  static constexpr float kDefaultHintInterval = 6;
  static constexpr float kDefaultHintDuration = 1;

  /// A new book: nothing turns until PageShown.
  void Open(int pageCount);
  /// A turn completed, or the page was set: nothing more turns until its page update ends.
  void PageChanging(int index);
  /// The end of every page update, when narration starts.
  void PageShown(int index);

  bool HasPageAfter() const { return isReady_ && current_ < pageCount_ - 1; }
  bool HasPageBefore() const { return isReady_ && current_ > 0; }
  bool MayBeginDrag() const { return isReady_ && !isButtonTurn_; }
  /// Moves and releases of a drag go to the animator.
  bool MayMoveOrRelease() const { return isDragging_ && !isButtonTurn_; }
  bool MayPressTurnButton() const { return isReady_ && !isButtonTurn_; }
  bool MayRepeatNarration(bool animatorIsDragged) const;

  /// The animator took the turn.
  void DragStarted() { isDragging_ = true; }
  void ButtonTurnStarted();
  /// Answers whether a drag was running, and so whether the animator is to let go.
  bool EndDrag();
  void StopHint() { isHinting_ = false; }

  enum class HintStep { None, Start, End };
  /// One frame of the idle hint's clock.
  HintStep Step(float seconds, bool isNarrating);
  /// Whether the hint may lift the page now; on the last page it never does.
  bool MayStartHint() const { return HasPageAfter() && !isDragging_; }
  void HintStarted();

  bool IsReady() const { return isReady_; }
  bool IsDragging() const { return isDragging_; }
  bool IsButtonTurn() const { return isButtonTurn_; }
  bool IsHinting() const { return isHinting_; }
  int Current() const { return current_; }
  int PageCount() const { return pageCount_; }
  /// The furthest page shown.
  int MaxPage() const { return maxPage_; }

  float hintInterval = kDefaultHintInterval;
  float hintDuration = kDefaultHintDuration;

 private:
  int pageCount_ = 0;
  int current_ = 0;
  int maxPage_ = 0;
  bool isReady_ = false;
  bool isDragging_ = false;
  bool isButtonTurn_ = false;
  bool isHinting_ = false;
  float hintTimer_ = 0;
  float nextHintTimer_ = 0;
};

/// The reader's four buttons, by their index: back, first page, repeat, next.
enum NavigationButton { kBackButton, kFirstPageButton, kRepeatButton, kNextButton };
/// Which are on for a page: back and first page not on the first, repeat and next not on the last.
std::array<bool, 4> NavigationButtonsFor(int index, int pageCount);

/// The pages that stay loaded around the current one, in the order they load: it, the next, the
/// one before.
std::vector<int> PagesToLoad(int current, int pageCount);
bool IsInPageWindow(int index, int current);

/// How far a child read, for the record written when the book closes.
struct ReadingProgress {
  int maxPage = 0;
  int pageCount = 0;
  int currentIndex = 0;
  float narrationSeconds = 0;

  /// 0 when no book opened.
  double Percentage() const;
  /// The end page was reached.
  bool IsCompleted() const;
  /// The record's additional fields, as JSON without white space.
  std::string AdditionalData() const;
};

}  // namespace tesslo
