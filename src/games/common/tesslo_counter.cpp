/*
 * Writes the count and the total into two texts, hidden from creation until Show(true).
 * Initialization fills both, and PageCount then rewrites the count alone.
 */
#include "games/common/tesslo_counter.h"

#include <fmt/format.h>

#include "engine/anim/tween.h"

namespace tesslo {
namespace {

constexpr Vec3 kPunch{1.5f};
constexpr float kPunchSeconds = 1.5f;

}  // namespace

void TessloCounter::OnCreate() {
  valueText = Owner().Get<Text>();
  Show(false);
}

void TessloCounter::Show(bool isShowing) {
  Object& panel = Owner().Parent() ? *Owner().Parent() : Owner();
  // Only the graphics are switched. Their objects stay active, so the search for active ones can
  // reach them again on the next Show.
  for (Graphic* graphic : panel.AllBelow<Graphic>(Search::Active)) graphic->SetEnabled(isShowing);
}

void TessloCounter::Initialization(int totalPage, int startCount) {
  if (totalPage == 0) return;
  if (valueText) valueText->text = fmt::format("{}", startCount);
  if (maxText) maxText->text = fmt::format("/{}", totalPage);
}

void TessloCounter::PageCount(int currentPage) {
  if (valueText) valueText->text = fmt::format("{}", currentPage);
  Tweens::PunchScale(Owner(), {.amount = kPunch, .seconds = kPunchSeconds}).WithEase(Ease::OutBack);
}

}  // namespace tesslo
