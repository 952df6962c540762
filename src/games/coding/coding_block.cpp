/*
 * Lets a finger drag a copy of a block and hands the result to the game. OnBeginDrag makes the
 * copy, OnDrag moves it, and OnEndDrag passes the hits to RayActionFinish, which is expected to
 * answer through CheckResult. A slot adds its own state: SetItemImage fills it, and dragging its
 * block out empties it. PlayStart, EmptyAnimation and Stop show the slot's part in a run.
 */
#include "games/coding/coding_block.h"

#include "engine/anim/tween.h"
#include "engine/input/trigger_box.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "games/coding/block_strip.h"

namespace tesslo {
namespace {

/// Units a second that a refused copy flies home at.
constexpr float kHomeSpeed = 4000;
constexpr float kGrowSeconds = 0.1f;
// Half a second shown and half a second hidden, three times: the blinking lasts 3 seconds.
constexpr float kBlink = 0.5f;
constexpr int kBlinks = 3;

}  // namespace

void UIDragRaycast::OnStart() {
  canvas = Scenes::FindObject(canvasName);
  size_ = Owner().Size();
}

void UIDragRaycast::OnBeginDrag(const PointerEvent& event) {
  // isBeginDrag turns a second finger away while the first still holds a copy.
  if (!isDragging || isBeginDrag || !canvas || !sprite) return;
  isBeginDrag = true;
  pointerId_ = event.pointerId;
  if (dragedItem) dragedItem->Destroy();
  Object& copy = Object::Create(Owner().name, canvas.Get());
  copy.tag = std::string(kCopyTag);
  copy.SetSizeDelta(size_);
  copy.Add<TriggerBox>();
  copy.Add<Image>([&](Image& image) {
    image.sprite = sprite;
    // Neither the picture nor the group below may catch rays, or the copy would lie between the
    // finger and the slot at the drop.
    image.raycastTarget = false;
  });
  copy.Add<CanvasGroup>([](CanvasGroup& group) { group.blocksRaycasts = false; });
  dragedItem = &copy;
  OnDrag(event);
}

void UIDragRaycast::OnDrag(const PointerEvent& event) {
  if (!isDragging || !isBeginDrag || event.pointerId != pointerId_ || !dragedItem || !canvas) {
    return;
  }
  const std::optional<Vec2> point = ScreenToLocal(*canvas, event.position, CameraOf(*canvas));
  if (point) dragedItem->SetLocalPosition(Vec3(*point, 0));
}

void UIDragRaycast::OnEndDrag(const PointerEvent& event) {
  if (!isDragging || !isBeginDrag || event.pointerId != pointerId_) return;
  isBeginDrag = false;
  if (dragedItem) {
    // Switched off before the result is known, so that a copy flying home does not press the
    // strip's arrows on its way.
    if (auto* box = dragedItem->Get<TriggerBox>()) box->SetEnabled(false);
  }
  const std::vector<Hit> hits = Raycaster::HitsOfAll(event.position);
  // Copied first: the game may set another.
  const RayAction finish = RayActionFinish;
  if (finish) {
    finish(hits, *this);
  } else {
    CheckResult(false);
  }
}

void UIDragRaycast::CancelDrag() {
  if (!isBeginDrag) return;
  isBeginDrag = false;
  CheckResult(false);
}

void UIDragRaycast::CheckResult(bool isBool) {
  if (!dragedItem) return;
  Object& copy = *dragedItem;
  // Let go before the flight starts, so a new drag can make its own copy while this one is still
  // travelling.
  dragedItem = {};
  if (isBool) return copy.Destroy();
  const Vec3 home(initPosition, 0);
  // The speed is fixed, so the time follows the distance: 1000 units take 0.25 seconds.
  const float seconds = glm::length(copy.LocalPosition() - home) / kHomeSpeed;
  Tweens::MoveLocal(copy, home, seconds).WithEase(Ease::OutSine).OnComplete([&copy] {
    copy.Destroy();
  });
}

void Block::SetImage(std::shared_ptr<Sprite> img, Vec2 pos, RayAction uiDrag) {
  if (Image* image = Owner().Get<Image>()) image->sprite = img;
  initPosition = pos;
  sprite = std::move(img);
  RayActionFinish = std::move(uiDrag);
}

void EmptyBlock::OnStart() {
  UIDragRaycast::OnStart();
  if (item) {
    item->sprite = nullptr;
    item->Owner().SetActive(false);
  }
  outLine = Owner().FindChild("OutLine");
  ShowOutline(false);
}

void EmptyBlock::SetItemImage(std::shared_ptr<Sprite> img, RayAction uiDrag, Vec2 pos) {
  // A full slot keeps its block, and a missing picture changes nothing.
  if (onBlock || !img) return;
  if (item) {
    item->Owner().SetActive(true);
    item->sprite = img;
  }
  // The picture's name decides what the slot does in a run. It has to be read before `img` is
  // moved away below.
  direction = BlockOfSprite(img->name).value_or(roboDirection::none);
  sprite = std::move(img);
  RayActionFinish = std::move(uiDrag);
  onBlock = true;
  initPosition = pos;
}

// `sprite` and `initPosition` stay: when a drag has just emptied the slot, the game still needs
// both to place the block or send it home.
void EmptyBlock::ClearBlock() {
  if (item) {
    item->sprite = nullptr;
    item->Owner().SetActive(false);
  }
  onBlock = false;
  direction = roboDirection::none;
  ShowOutline(false);
}

void EmptyBlock::OnBeginDrag(const PointerEvent& event) {
  // Tested before the base class is called, so that a second finger or a locked slot does not
  // reach ClearBlock and lose the block.
  if (!onBlock || !isDragging || isBeginDrag || !item || !item->sprite) return;
  UIDragRaycast::OnBeginDrag(event);
  // Emptied as the drag begins, so the block can also be dropped back into this same slot.
  ClearBlock();
}

void EmptyBlock::ShowOutline(bool shown, float scale) {
  if (!outLine) return;
  outLine->SetLocalScale(Vec3(scale, scale, 1));
  outLine->SetActive(shown);
}

Completion<> EmptyBlock::PlayStart(float scale) {
  Completion<> done;
  // The frame goes before the picture shrinks; when growing, it appears after the picture has
  // reached its size.
  if (scale == 1) ShowOutline(false);
  if (!item) {
    // Completed at once, so a run that waits for a slot without a picture does not hang.
    done();
    return done;
  }
  Tweens::Scale(item->Owner(), Vec3(scale, scale, 1), kGrowSeconds).OnComplete([this, scale, done] {
    if (outLine && !outLine->IsActive() && scale > 1) ShowOutline(true, scale);
    done();
  });
  return done;
}

Task EmptyBlock::EmptyAnimation() {
  for (int blink = 0; blink < kBlinks; ++blink) {
    ShowOutline(true);
    co_await Seconds(kBlink);
    ShowOutline(false);
    co_await Seconds(kBlink);
  }
}

void EmptyBlock::Stop() {
  if (item) {
    Tweens::Kill(item->Owner());
    // A killed tween leaves the picture at the size it had reached, so the scale is put back by
    // hand.
    item->Owner().SetLocalScale(Vec3(1));
  }
  StopAllTasks();
  ShowOutline(false);
}

}  // namespace tesslo
