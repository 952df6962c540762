#include "games/trace/trace_load_point_manager.h"

#include <set>

#include "engine/core/clock.h"

namespace tesslo {
namespace {

constexpr float kFlashFade = 0.5f;
constexpr float kFlashRest = 0.5f;
/// The ink's picture keeps a clear edge around its stroke, this much of the stroke's width on
/// each side, so that a turned segment's sides are smoothed by the picture, not cut by its quad.
/// The picture shrinks smoothly, so the edge stays soft for the narrow pen too.
constexpr float kInkClearEdge = 8.0f / 128;

}  // namespace

void TraceLoadPointManager::Show(const TraceInk& ink) {
  std::set<uint32_t> kept;
  const auto show = [&](const std::vector<InkSegment>& segments, Object* parent) {
    for (const InkSegment& segment : segments) {
      kept.insert(segment.id);
      Ref<Object>& shown = shown_[segment.id];
      if (!shown && loadPoint && parent) {
        shown = &loadPoint->Instantiate(parent);
        if (auto* image = shown->Get<Image>()) image->color = loadColor_;
      }
      if (shown) Place(*shown, segment, parent);
    }
  };
  show(ink.donePoints, lineParent2.Get());
  show(ink.points, lineParent1.Get());
  for (auto it = shown_.begin(); it != shown_.end();) {
    if (kept.contains(it->first)) {
      ++it;
      continue;
    }
    if (it->second) it->second->Destroy();
    it = shown_.erase(it);
  }
}

void TraceLoadPointManager::Place(Object& shown, const InkSegment& segment, Object* parent) {
  if (parent && shown.Parent() != parent) shown.SetParent(parent);
  const InkShape shape = ShapeOf(segment);
  const float edge = shape.size.y * kInkClearEdge;
  const Vec2 size = shape.size + Vec2(2 * edge);
  shown.SetPivot({(shape.pivot.x * shape.size.x + edge) / size.x, shape.pivot.y});
  shown.SetSize(size);
  shown.SetLocalPosition(Vec3(segment.start, 0));
  shown.SetLocalEuler(Vec3(0, 0, shape.rotation));
  // The round ends are as wide as the pen, whichever pen it is.
  if (auto* image = shown.Get<Image>(); image && image->ShownSprite()) {
    image->borderScale = size.y / image->ShownSprite()->Size().y;
  }
}

void TraceLoadPointManager::SetLoadColor(Color color) { loadColor_ = color; }

void TraceLoadPointManager::BackImageColro(Color color) {
  if (backImage) backImage->color = Color{color.r, color.g, color.b, 0};
}

void TraceLoadPointManager::TurnImage() {
  flash_.Stop();
  flash_ = StartTask(Flash());
}

Task TraceLoadPointManager::Flash() {
  if (!backImage) co_return;
  backImage->color.a = 1;
  for (float t = 0; t < kFlashFade; t += Clock::Delta()) {
    if (backImage) backImage->color.a = 1 - t / kFlashFade;
    co_await NextFrame();
  }
  if (backImage) backImage->color.a = 0;
  co_await Seconds(kFlashRest);
}

}  // namespace tesslo
