/*
 * Holds the flags that decide which page turns may run, and derives buttons, pages to load and
 * reading progress from plain page numbers. After Open, PageChanging closes the gate and PageShown
 * opens it again, which also ends a button turn or drag. Step runs two clocks over the same flags:
 * the idle time before a hint and the length of the hint itself.
 */
#include "books/page_turn_gate.h"

#include <fmt/format.h>

#include <algorithm>

#include "shell/util/common_extension.h"

namespace tesslo {

void PageTurnGate::Open(int pageCount) {
  // Assigning a fresh gate clears the flags, timers and pages together, so only the hint settings
  // must be carried over.
  PageTurnGate fresh;
  fresh.hintInterval = hintInterval;
  fresh.hintDuration = hintDuration;
  fresh.pageCount_ = std::max(pageCount, 0);
  *this = fresh;
}

void PageTurnGate::PageChanging(int index) {
  isReady_ = false;
  current_ = std::clamp(index, 0, std::max(pageCount_ - 1, 0));
}

void PageTurnGate::PageShown(int index) {
  isButtonTurn_ = false;
  isDragging_ = false;
  // The turn flags are already cleared here, so an index outside the book ends the turn without
  // opening the gate.
  if (index < 0 || index >= pageCount_) return;
  isReady_ = true;
  current_ = index;
  maxPage_ = std::max(maxPage_, index);
}

bool PageTurnGate::MayRepeatNarration(bool animatorIsDragged) const {
  return isReady_ && (isHinting_ || (!animatorIsDragged && !isButtonTurn_));
}

void PageTurnGate::ButtonTurnStarted() {
  isButtonTurn_ = true;
  isDragging_ = true;
}

bool PageTurnGate::EndDrag() {
  if (!MayMoveOrRelease()) return false;
  isDragging_ = false;
  return true;
}

PageTurnGate::HintStep PageTurnGate::Step(float seconds, bool isNarrating) {
  if (isHinting_) {
    hintTimer_ += seconds;
    if (hintTimer_ < hintDuration) return HintStep::None;
    isHinting_ = false;
    hintTimer_ = 0;
    nextHintTimer_ = 0;
    return HintStep::End;
  }
  // An interruption restarts the wait instead of pausing it: narration after 5 of 6 idle seconds
  // costs all 5.
  if (isNarrating || isDragging_ || !isReady_) {
    nextHintTimer_ = 0;
    return HintStep::None;
  }
  nextHintTimer_ += seconds;
  if (nextHintTimer_ < hintInterval) return HintStep::None;
  nextHintTimer_ = 0;
  // Start is only a proposal; the hint's own clock runs once the caller answers with HintStarted.
  return HintStep::Start;
}

void PageTurnGate::HintStarted() {
  isHinting_ = true;
  hintTimer_ = 0;
  nextHintTimer_ = 0;
}

std::array<bool, 4> NavigationButtonsFor(int index, int pageCount) {
  const bool isFirst = index <= 0;
  const bool isLast = index >= pageCount - 1;
  // A book of the end page alone is on its first page before its last.
  if (isFirst) return {false, false, true, true};
  if (isLast) return {true, true, false, false};
  return {true, true, true, true};
}

std::vector<int> PagesToLoad(int current, int pageCount) {
  std::vector<int> pages;
  for (const int index : {current, current + 1, current - 1}) {
    if (index >= 0 && index < pageCount) pages.push_back(index);
  }
  return pages;
}

bool IsInPageWindow(int index, int current) { return index >= current - 1 && index <= current + 1; }

double ReadingProgress::Percentage() const {
  // A share of 1, not of 100: maxPage 4 in a book of 10 gives 5 / 10 = 0.5.
  return pageCount > 0 ? static_cast<double>(maxPage + 1) / pageCount : 0;
}

bool ReadingProgress::IsCompleted() const { return pageCount > 0 && maxPage + 1 == pageCount; }

std::string ReadingProgress::AdditionalData() const {
  const auto narration = static_cast<int64_t>(ConvertSecondsToMilliseconds(narrationSeconds));
  return fmt::format(
      R"({{"narrationDuration":{},"numPassedPage":{},"maximumPageIndex":{},"exitPageIndex":{}}})",
      narration, maxPage + 1, pageCount, currentIndex + 1);
}

}  // namespace tesslo
