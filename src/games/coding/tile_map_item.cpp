/*
 * Creates a piece's overlay from its grid value and then only shows, hides or animates it as the
 * stage goes on. SetMapItem comes first, since the other methods work from the type, scale and
 * overlay it stores. Taking an item hides the overlay and clears isPossible; Stop and Failed set
 * isPossible again, and Stop also shows the overlay.
 */
#include "games/coding/tile_map_item.h"

#include "content/bundles/resources.h"
#include "engine/anim/tween.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "games/coding/map_grid.h"
#include "games/coding/tile_piece.h"
#include "shell/util/sound_shortcuts.h"

namespace tesslo {
namespace {

constexpr float kRise = 150;
constexpr float kEatSeconds = 0.4f;
constexpr float kEatScale = 0.1f;

}  // namespace

void TileMapItem::SetMapItem(int idx, int posX, int posY, float scale, std::string path) {
  tileType = idx;
  // A value without a template leaves itemObj empty, which the other methods check before they use
  // it.
  if (auto overlay = Resources::Load<Template>(OverlayPath(idx))) {
    Object& made = overlay->Instantiate(&Owner());
    made.SetLocalPosition(Vec3(0));
    made.SetLocalScale(Vec3(1));
    if (Animator* animator = made.Get<Animator>(); animator && idx > TileType::END) {
      animator->SetEnabled(false);
    }
    itemObj = &made;
  }
  tileX = posX;
  tileY = posY;
  tileScale = scale;
  soundPath = std::move(path);
  isPossible = true;
  SetTileEffect(OverlayShownAtCreation(tileType));
}

void TileMapItem::SetTileEffect(bool onOff) {
  if (itemObj) itemObj->SetActive(onOff);
}

void TileMapItem::GameStart() {
  if (!itemObj) return;
  if (OverlayBelongsToPlay(tileType) && !itemObj->IsActive()) itemObj->SetActive(true);
  Animator* animator = OverlayAnimator();
  // Stop leaves the animator on, so a later start returns here and the sound is not played twice.
  if (!animator || animator->IsEnabled()) return;
  animator->SetEnabled(true);
  if (OverlaySoundsWhenShown(tileType)) PlaySound(soundPath);
}

void TileMapItem::Stop() {
  if (dragedItem) dragedItem->Destroy();
  if (OverlayBelongsToPlay(tileType)) SetTileEffect(true);
  isPossible = true;
}

void TileMapItem::Failed() {
  // An item already taken is hidden and does not punch.
  if (OverlayShown()) {
    Tweens::PunchScale(
        *itemObj, {.amount = Vec3(0.25f, 0.25f, 0), .seconds = 0.8f, .vibrato = 2, .elasticity = 1})
        .WithLoops(3);
  }
  isPossible = true;
}

// Flies a copy, so the overlay itself stays in place and Stop only has to show it again. Without a
// parent or a picture the completion is called at once, so a caller that waits is not held up.
Completion<> TileMapItem::PlayItemEatAnimation() {
  Completion<> eaten;
  SetTileEffect(false);
  isPossible = false;
  Object* canvas = Owner().Parent();
  const Image* shown = itemObj ? itemObj->Get<Image>() : nullptr;
  if (!canvas || !shown) {
    eaten();
    return eaten;
  }
  Object& flying = Object::Create(itemObj->name, canvas);
  // The copy is a sibling of the piece, so the piece's local position and scale fit it unchanged.
  flying.SetLocalPosition(Owner().LocalPosition());
  flying.SetSizeDelta(itemObj->SizeDelta());
  flying.SetLocalScale(Owner().LocalScale());
  flying.Add<Image>([&](Image& image) {
    image.sprite = shown->sprite;
    image.raycastTarget = false;
  });
  flying.Add<CanvasGroup>([](CanvasGroup& group) { group.blocksRaycasts = false; });
  dragedItem = &flying;
  const Vec3 home = Owner().LocalPosition();
  // At tileScale 0.5 the copy rises 75 units in 0.4 seconds and is back home after 0.8.
  TweenSequence(flying)
      .Then(Tweens::MoveLocal(flying, home + Vec3(0, tileScale * kRise, 0), kEatSeconds))
      .Then(Tweens::MoveLocal(flying, home, kEatSeconds))
      .Alongside(Tweens::Scale(flying, Vec3(kEatScale), kEatSeconds))
      .Alongside(Tweens::Value(flying, flying.Get<CanvasGroup>()->alpha, 0.f, kEatSeconds))
      .ThenCall([this, eaten] {
        if (dragedItem) dragedItem->Destroy();
        eaten();
      });
  return eaten;
}

Task TileMapItem::TileAnimation(float delay) {
  SetTileEffect(true);
  co_await Seconds(delay);
  SetTileEffect(false);
}

}  // namespace tesslo
