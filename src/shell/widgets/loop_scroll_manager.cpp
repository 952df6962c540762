/*
 * Runs a strip of recycled cards whose position is the scrollbar's value from 0 to 1. InitScroll
 * fills the cells, collects the page dots and starts the return to the card clicked last, while
 * the arrows start Glide. Both movements compare the cards' screen positions with the middle of
 * the screen, and ResetCenterInfo then unlocks the arrows and places the dot. The clicked index is
 * static, so it outlasts the manager that was on screen at the time.
 */
#include "shell/widgets/loop_scroll_manager.h"

#include "engine/core/clock.h"
#include "engine/scene/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell/debug.h"

namespace tesslo::Quillmere::LoopScroll {
namespace {

constexpr float kSecondsBeforeReturn = 0.1f;
constexpr float kLeft = -1;
constexpr float kRight = 1;

}  // namespace

void LoopScrollItem::OnClickItem() {
  Debug::Log("onclick : {}", index);
  LoopScrollManager::PreviousIndex = index;
}

LoopScrollItemCoordInfo LoopScrollItem::FindInfo() const {
  const std::optional<Rect> onScreen = ScreenRectOf(Owner());
  // A card without a screen rectangle reports 0. With HalfWidth 540 and CenterRange 100 that is
  // 540 from the middle, so it does not count as centred.
  return {index, onScreen ? onScreen->Center().x : 0};
}

void LoopScrollManager::OnCreate() {
  HalfWidth = Screen::Width() / 2;
  if (scroll) scroll->ApplyPrefabSource(itemPrefab);
  // Runs before InitScroll makes cells: SampleLoopScrollManager sets `instance` here, and its
  // cells read it in ScrollCellIndex.
  AwakeNext();
}

void LoopScrollManager::InitScroll() {
  if (!scroll) return;
  scroll->RefillCells(0);
  if (grid) {
    const Vec2 position = grid->AnchoredPosition();
    grid->SetAnchoredPosition({0, position.y});
  }
  InitDot();
  StartTask(ReturnToPrevious());
}

void LoopScrollManager::InitDot() {
  pageDotBGs_.clear();
  if (pageDotRoot) {
    for (Object* dot : pageDotRoot->Children()) pageDotBGs_.emplace_back(dot);
  }
  // Four dots give 0.25 each; no dots give 1, which avoids dividing by zero.
  pageUnit_ = pageDotBGs_.empty() ? 1 : 1 / static_cast<float>(pageDotBGs_.size());
}

void LoopScrollManager::OnClickLeft() {
  // Tests and locks in one step, so clicks during a glide are dropped until ResetCenterInfo
  // unlocks.
  if (!std::exchange(enableClick_, false)) return;
  StartTask(Glide(kLeft));
}

void LoopScrollManager::OnClickRight() {
  if (!std::exchange(enableClick_, false)) return;
  StartTask(Glide(kRight));
}

std::vector<LoopScrollItemCoordInfo> LoopScrollManager::Cards() const {
  std::vector<LoopScrollItemCoordInfo> cards;
  if (!grid) return cards;
  for (const Object* cell : grid->Children()) {
    if (const auto* item = cell->Get<LoopScrollItem>(); item && cell->IsActive()) {
      cards.push_back(item->FindInfo());
    }
  }
  return cards;
}

void LoopScrollManager::UpdateCenterCount() {
  for (const LoopScrollItemCoordInfo& card : Cards()) {
    // Comparing with currentCenterIndex_ keeps a card from counting again in each frame it lingers
    // near the middle. This relies on cards standing at least twice CenterRange apart, so that one
    // at a time is in range.
    if (card.index != currentCenterIndex_ &&
        std::abs(static_cast<float>(HalfWidth) - card.x) < CenterRange) {
      currentCenterIndex_ = card.index;
      ++centerCount_;
    }
  }
}

Task LoopScrollManager::Glide(float towards) {
  // Without speed the strip would never reach a card or its end.
  while (scrollbar && autoScrollSpeed > 0) {
    const bool isAtEnd = towards < 0 ? scrollbar->value <= 0 : scrollbar->value >= 1;
    if (isAtEnd) break;
    scrollbar->SetValue(Clamp01(scrollbar->value + towards * Clock::Delta() * autoScrollSpeed));
    co_await EndOfFrame();
    UpdateCenterCount();
    if (centerCount_ > AutoDragCount) break;
  }
  // Also reached when the loop never ran, as without a scrollbar; otherwise the arrows would stay
  // locked.
  ResetCenterInfo();
}

void LoopScrollManager::ResetCenterInfo() {
  // currentCenterIndex_ is kept, so the card a glide stopped at does not count in the next one.
  centerCount_ = 0;
  enableClick_ = true;
  DisplayDot();
}

void LoopScrollManager::DisplayDot() {
  if (pageDotBGs_.empty() || !scrollbar || !pageDot) return;
  int step = -1;
  // With four dots, 0.5 passes 0 and 0.25 and gives page 1, and 1 gives page 3. At 0 the loop does
  // not run, and the clamp lifts -1 to page 0.
  for (float reached = 0; reached < scrollbar->value; reached += pageUnit_) ++step;
  const int page = std::clamp(step, 0, static_cast<int>(pageDotBGs_.size()) - 1);
  if (pageDotBGs_[page]) pageDot->SetLocalPosition(pageDotBGs_[page]->LocalPosition());
}

Task LoopScrollManager::ReturnToPrevious() {
  co_await EndOfFrame();
  co_await Seconds(kSecondsBeforeReturn);
  InitPreviousIndex();
}

void LoopScrollManager::InitPreviousIndex() {
  // The -1 that stands for no click ends here too, as long as FirstScreenCount is not negative.
  if (PreviousIndex < FirstScreenCount || !scroll || !scrollbar) return;
  currentCenterIndex_ = PreviousIndex;
  // All within this frame; a frame without time still moves by a sixtieth of a second.
  constexpr float kShortestFrame = 1.0f / 60;
  const float step = std::max(Clock::Delta(), kShortestFrame) * autoScrollSpeed;
  // Without a positive step the loop below would never end.
  if (step <= 0) return;
  while (scrollbar->value < 1) {
    scrollbar->SetValue(std::min(scrollbar->value + step, 1.0f));
    // The list makes and binds the cells that the new position needs.
    scroll->UpdateCellsNow();
    for (const LoopScrollItemCoordInfo& card : Cards()) {
      if (card.index == currentCenterIndex_ &&
          std::abs(static_cast<float>(HalfWidth) - card.x) < CenterRange) {
        return ResetCenterInfo();
      }
    }
  }
}

void SampleLoopScrollManager::InitScroll() {
  // Must precede the base call, whose RefillCells works from totalCount.
  if (scroll) scroll->totalCount = static_cast<int>(infos.size());
  LoopScrollManager::InitScroll();
}

void SampleLoopScrollItem::OnClickItem() {
  LoopScrollItem::OnClickItem();
  Debug::Log("ClickButton : {}", index);
}

void SampleLoopScrollItem::ScrollCellIndex(int value) {
  LoopScrollItem::ScrollCellIndex(value);
  const auto& manager = SampleLoopScrollManager::instance;
  if (!manager || value < 0 || value >= static_cast<int>(manager->infos.size())) return;
  if (indexText) indexText->text = fmt::format("{}", value);
  if (image) image->sprite = manager->infos[value].sprite;
}

}  // namespace tesslo::Quillmere::LoopScroll
