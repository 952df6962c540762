/*
 * Moves a scroll view's content by tweens. SetScrollView comes first, since it takes the measures
 * and references the other methods work with. Pressing an arrow starts one tween to that end, and
 * letting go starts SlideDelay, which later kills it; AutoScroll passes a target that is cut off
 * to CenterOnItem. currentCoroutine holds the pending kill, and a new press or centring cancels
 * it.
 */
#include "shell/widgets/scroll_rect_ensure_visible.h"

#include "engine/ui/layout_groups.h"
#include "shell/debug.h"

namespace tesslo {
namespace {

constexpr float kUnitsPerSensitivity = 69;
constexpr float kRightMargin = 15;
constexpr float kGlideAfterRelease = 0.3f;
constexpr float kCentringSeconds = 0.5f;

}  // namespace

float ScrollRectEnsureVisible::Speed() const { return scrollSensitive * kUnitsPerSensitivity; }

void ScrollRectEnsureVisible::SetScrollView(ScrollView& rect) {
  mScrollRect = &rect;
  mContent = rect.content;
  maskTransform = &rect.Viewport();
  if (const auto* grid = mContent ? mContent->Get<GridLayout>() : nullptr) {
    cell_x = grid->cellSize.x;
    spacing_x = grid->spacing.x;
  }
  Debug::Log("########## mScrollRect.viewport : {}", ViewXMax());
  Debug::Log("########## mContent.rect.xMax : {}", ContentXMax());
  // A view reaching to 400 and content to 1000 give -615. It is measured once, so content that
  // changes width needs SetScrollView again.
  maxContentPos = ViewXMax() - ContentXMax() - kRightMargin;
}

void ScrollRectEnsureVisible::ChangeCoroutine(std::optional<Task> task) {
  currentCoroutine.Stop();
  if (task) currentCoroutine = StartTask(std::move(*task));
}

void ScrollRectEnsureVisible::MoveTween(float end, float time, Action moveEnd) {
  if (!mContent) return;
  // An arrow's glide that is still winding down must not cut this move short.
  currentCoroutine.Stop();
  Tweens::MoveLocal(*mContent, Tweens::Axis::X, end, time).OnComplete(std::move(moveEnd));
}

void ScrollRectEnsureVisible::PressLeftButton(bool onPress) {
  if (!onPress) return ChangeCoroutine(SlideDelay());
  currentCoroutine.Stop();
  if (Speed() <= 0) return;
  // Time follows distance to keep the speed steady: from x -138 at speed 69 the way back takes 2
  // seconds.
  animTime = std::abs(ContentX()) / Speed();
  if (animTime > 0) MoveTween(0, animTime);
}

void ScrollRectEnsureVisible::PressRightButton(bool onPress) {
  if (!onPress) return ChangeCoroutine(SlideDelay());
  currentCoroutine.Stop();
  if (Speed() <= 0) return;
  // With content to 1000, the view to 400 and x at -200, 400 remain. Content that fits the view
  // gives 0 or less and does not move.
  const float remaining = ContentXMax() - (std::abs(ContentX()) + ViewXMax());
  animTime = remaining / Speed();
  if (remaining > 0 && animTime > 0) MoveTween(maxContentPos, animTime);
}

Task ScrollRectEnsureVisible::SlideDelay() {
  Debug::Log("########### SlideDelay ########");
  co_await Seconds(kGlideAfterRelease);
  if (mContent) Tweens::Kill(*mContent);
}

void ScrollRectEnsureVisible::AutoScroll(Action finish, Object& target) {
  const float tx = target.LocalPosition().x;
  const float cx = ContentX();
  // Without content both sides are 0, so `finish` runs at once.
  if (std::abs(cx) >= ContentXMax()) return CallIfSet(finish);
  // With a view of 400, spacing 10, cells of 100 and content at 0, a target at 450 gives 510 and
  // is centred; one at 200 gives 260 and stays.
  if (ViewXMax() <= spacing_x + (std::abs(tx) - std::abs(cx) + cell_x * 0.5f)) {
    return CenterOnItem(std::move(finish), target);
  }
  CallIfSet(finish);
}

void ScrollRectEnsureVisible::CenterOnItem(Action finish, Object& target) {
  if (!mContent || !maskTransform || !mScrollRect) return CallIfSet(finish);
  const Vec2 d = maskTransform->LocalRect().Center() - Vec2(target.LocalPosition());
  // The inner min keeps the lower bound from rising above 0, which std::clamp does not allow, when
  // content is narrower than the view. With a view centre of 200 and a limit of -615, a target at
  // 450 gives -250, and one at 900 gives -700, held at -615.
  float x = std::clamp(d.x, std::min(maxContentPos, 0.0f), 0.0f);
  float y = d.y;
  const Vec3 now = mContent->LocalPosition();
  currentCoroutine.Stop();
  if (mScrollRect->horizontal && x < 0) y = now.y;
  if (mScrollRect->horizontal && x >= 0) x = 0;
  if (mScrollRect->vertical && y >= 0) y = 0;
  if (mScrollRect->vertical && y < 0) x = now.x;
  Tweens::MoveLocal(*mContent, Vec3(x, y, 0), kCentringSeconds).OnComplete(std::move(finish));
}

}  // namespace tesslo
