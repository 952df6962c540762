/*
 * Turns a pointer position into hits on the graphics of one canvas, front to back. Raycast gathers
 * the targets in drawing order, maps the point to the camera's pixels, then tests each padded
 * rectangle and the masks and filters above it. ListAreas gathers in the same way but reports
 * screen rectangles. The gathering follows the tree as drawing does, so what is drawn later is hit
 * first.
 */
#include "engine/ui/canvas_raycaster.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_parts.h"

namespace tesslo {
namespace {

bool LetsThrough(const UiParts& parts) { return parts.group && !parts.group->blocksRaycasts; }

/// The graphics of one canvas that take the pointer, back to front.
void CollectTargets(const Canvas& canvas, const Object& object, std::vector<Graphic*>& targets) {
  const UiParts parts(object);
  // Ends the whole branch, not just this object. A nested canvas with its own order is left to its
  // own raycaster.
  if (LetsThrough(parts) || (parts.canvas && !canvas.Includes(*parts.canvas))) return;
  if (parts.graphic && parts.graphic->raycastTarget) targets.push_back(parts.graphic);
  for (const Object* child : object.Children()) {
    if (child->IsActive()) CollectTargets(canvas, *child, targets);
  }
}

std::vector<Graphic*> TargetsOf(const Canvas& canvas) {
  std::vector<Graphic*> targets;
  if (!canvas.IsSeparate() || !canvas.IsShown()) return targets;
  // CollectTargets starts at the canvas, so groups above it must be asked here.
  for (const Object* above = canvas.Owner().Parent(); above; above = above->Parent()) {
    if (LetsThrough(UiParts(*above))) return targets;
  }
  CollectTargets(canvas, canvas.Owner(), targets);
  return targets;
}

bool FiltersAccept(const Object& object, Vec2 point, const Camera* camera) {
  return std::ranges::all_of(object.Components(), [&](const auto& component) {
    auto* filter = dynamic_cast<HitFilter*>(component.get());
    // Components that are no filters, and disabled filters, accept every point.
    return !filter || !component->IsEnabled() || filter->AcceptsHit(point, camera);
  });
}

/// Asks the masks and filters from `object` up to its canvas.
bool IsExposed(const Object& object, const Canvas& canvas, Vec2 point, const Camera* camera) {
  const UiParts parts(object);
  if (parts.mask && !ContainsScreenPoint(object, point, camera)) return false;
  if (parts.hasHitFilters && !FiltersAccept(object, point, camera)) return false;
  // The climb ends at the canvas being tested and passes through canvases included in it. Masks
  // above that canvas are not asked, which lets a canvas with its own order escape them. `object`
  // must lie on or below `canvas`, or the parents would run out.
  return parts.canvas == &canvas || IsExposed(*object.Parent(), canvas, point, camera);
}

HitRank RankOf(const Canvas& canvas, const Camera* camera) {
  const std::vector<Drawable*>& drawables = Drawable::All();
  // The distance is negated so that nearer means greater: 5 units away gives -5, which is above
  // the -10 of a canvas 10 units away.
  return {.isOverlay = !camera,
          .cameraDepth = camera ? camera->depth : 0,
          .order = canvas.order,
          .nearness = camera ? -camera->DistanceTo(canvas.Owner().WorldPosition()) : 0,
          .sequence = int(std::ranges::find(drawables, &canvas) - drawables.begin())};
}

}  // namespace

void CanvasRaycaster::Raycast(Vec2 screenPoint, std::vector<Hit>& hits) {
  const Canvas& canvas = Owner().Require<Canvas>();
  Camera* camera = canvas.EventCamera();
  // Without a camera only a world canvas is refused: an overlay needs none, and a canvas in camera
  // mode that lacks one is drawn as an overlay.
  if (camera ? !camera->IsActive() : canvas.Root().mode == Canvas::Mode::World) return;
  const std::vector<Graphic*> targets = TargetsOf(canvas);
  const std::optional<Vec2> point = targets.empty() ? std::nullopt : FromScreen(screenPoint);
  if (!point) return;

  HitRank rank = RankOf(canvas, camera);
  for (auto graphic = targets.rbegin(); graphic != targets.rend(); ++graphic) {
    Object& object = (*graphic)->Owner();
    const Rect& rect = object.LocalRect();
    const float padding = (*graphic)->hitPadding;
    const std::optional<Vec2> local = ScreenToLocal(object, *point, camera);
    // The padding widens the rectangle on all sides: with 10, one from 0 to 100 takes points from
    // -10 to 110.
    if (local && Rect::Between(rect.Min() - padding, rect.Max() + padding).Contains(*local) &&
        IsExposed(object, canvas, *point, camera)) {
      // Counts down from hit to hit, so graphics further back get a lower place.
      --rank.place;
      hits.push_back({object, this, camera, *point, object.ToWorld({*local, 0}), rank});
    }
  }
}

void CanvasRaycaster::ListAreas(std::vector<HitArea>& areas) {
  for (const Graphic* graphic : TargetsOf(Owner().Require<Canvas>())) {
    if (const auto rect = ScreenRectOf(graphic->Owner()))
      areas.push_back({&graphic->Owner(), *rect});
  }
}

std::optional<Vec2> CanvasRaycaster::FromScreen(Vec2 screenPoint) {
  auto* outermost = Owner().Require<Canvas>().Root().Owner().Get<CanvasRaycaster>();
  // The outermost canvas's raycaster maps for those nested in it, so a subclass is needed only
  // there.
  if (outermost && outermost != this) return outermost->FromScreen(screenPoint);
  // The qualified name bypasses overrides, so a subclass that changes only ToScreen does not alter
  // this direction.
  return CanvasRaycaster::ToScreen(screenPoint);
}

std::optional<Vec2> CanvasRaycaster::ToScreen(Vec2 cameraPoint) {
  const Camera* camera = CameraOf(Owner());
  return camera && camera->targetTexture ? std::nullopt : std::optional(cameraPoint);
}

}  // namespace tesslo
