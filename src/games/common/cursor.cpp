/*
 * Drives the hand through its animator's parameters and its image's enabled flag, and moves it by
 * turning a world point into its parent's local space. Blink repeats SetCursor on a timer, and a
 * new Move replaces the one still running.
 */
#include "games/common/cursor.h"

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "shell/util/engine_extension.h"

namespace tesslo {
namespace {

const std::string kTypeParam = "type";
const std::string kFadeInParam = "fadein";
const std::string kFadeOutParam = "fadeout";
/// How long the hand stays away between two taps of Blink.
constexpr float kBlinkInterval = 5;
constexpr float kBlinkFadeOut = 2;
constexpr float kWakeFadeOut = 2;
/// A moving time below this places the hand at once.
constexpr float kInstantMove = 1e-4f;

}  // namespace

void Cursor::OnCreate() {
  animator = Owner().Get<Animator>();
  // Takes the first image found below a child; one on the hand's own object is not looked for.
  for (Object* child : Owner().Children()) {
    image = child->FindBelow<Image>(Search::All);
    if (image) break;
  }
  // The time has no effect here, because None returns before any wait begins.
  SetCursor(eCursorType::None, kWakeFadeOut);
}

void Cursor::SetCursor(eCursorType type, float fadeOutTime, Action onComplete) {
  if (image) image->SetEnabled(type != eCursorType::None);
  if (animator) animator->SetInteger(kTypeParam, static_cast<int>(type));
  // Hiding is immediate and does not call onComplete.
  if (type == eCursorType::None) return;
  if (animator) {
    // A fade-out meant for an earlier showing must not end this one.
    animator->ResetTrigger(kFadeOutParam);
    animator->SetTrigger(kFadeInParam);
  }
  if (fadeOutTime <= 0) {
    if (onComplete) onComplete();
    return;
  }
  WaitForSeconds(*this, fadeOutTime, [this, onComplete = std::move(onComplete)] {
    if (animator) animator->SetTrigger(kFadeOutParam);
    if (onComplete) onComplete();
  });
}

void Cursor::Move(Vec3 position, float movingTime) {
  const Camera* camera = Camera::Main();
  Object* parent = Owner().Parent();
  if (!camera || !parent) return;
  const Vec3 screenPoint = camera->WorldToScreen(position);
  // The point is taken relative to the parent because the hand is placed by its local position.
  const std::optional<Vec2> local = ScreenToLocal(*parent, Vec2(screenPoint), CameraOf(Owner()));
  if (!local) return;
  // Two tweens would pull the hand to different places. The old one ends only once the new target
  // is known, so a failed conversion leaves it running.
  move_.Kill();
  // The hand keeps its own depth; only x and y follow the point.
  const Vec3 target(*local, Owner().LocalPosition().z);
  if (std::abs(movingTime) < kInstantMove) {
    Owner().SetLocalPosition(target);
  } else {
    move_ = Tweens::MoveLocal(Owner(), target, movingTime);
  }
}

Task Cursor::Blink(std::function<bool()> outCondition) {
  float elapsed = 0;
  while (true) {
    // Checked before the timer in each frame, so no tap starts once the condition holds.
    if (outCondition()) {
      co_await NextFrame();
      co_return;
    }
    elapsed += Clock::Delta();
    if (elapsed > kBlinkInterval) {
      SetCursor(eCursorType::Touch, kBlinkFadeOut);
      // Counting restarts as the tap begins: the 5 seconds run from one showing to the next and
      // include the 2 before the fade-out.
      elapsed = 0;
    }
    co_await NextFrame();
  }
}

void Cursor::SetNativeSize() {
  if (!image || !image->sprite) return;
  auto logSize = [&] {
    const Vec2 size = image->Owner().Size();
    Log::Info("{} : {}*{}", image->sprite->name, size.x, size.y);
  };
  logSize();
  image->SetNativeSize();
  logSize();
}

}  // namespace tesslo
