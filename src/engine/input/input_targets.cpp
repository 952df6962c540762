#include "engine/input/input_targets.h"

#include "engine/input/collider.h"
#include "engine/input/listeners.h"
#include "engine/input/pointer_listeners.h"
#include "engine/render/camera.h"
#include "engine/scene/screen.h"

namespace tesslo::InputTargets {
namespace {

/// Where to try within a rectangle, along each axis.
constexpr float kProbes[] = {0.5f, 0.3f, 0.7f, 0.1f, 0.9f};

/// The nearest object that answers a tap on `hit`, or failing that a drag; may be none.
Object* ControlOf(Object* hit) {
  Object* nearest = nullptr;
  for (Object* one : {NearestListening<PressListener>(hit, &PressListener::WantsPress),
                      NearestListening<ClickListener>(hit, &ClickListener::WantsClick),
                      NearestListening<DragListener>(hit)}) {
    if (one && (!nearest || one->IsWithin(*nearest))) nearest = one;
  }
  return nearest;
}

/// Code that casts its own rays gets the taps that no raycaster takes.
Object* FrontObject(Vec2 point) {
  const std::vector<Hit> hits = Raycaster::HitsOfAll(point);
  if (!hits.empty()) return hits.front().object;
  const Camera* camera = Camera::Main();
  const auto hit = camera ? Collider::FirstHit(camera->ScreenRay(point)) : std::nullopt;
  return hit ? hit->object : nullptr;
}

Rect Union(const Rect& a, const Rect& b) {
  return Rect::Between(glm::min(a.Min(), b.Min()), glm::max(a.Max(), b.Max()));
}

}  // namespace

std::vector<InputTarget> All() {
  std::vector<HitArea> areas;
  for (Raycaster* raycaster : Raycaster::AllActive()) raycaster->ListAreas(areas);
  if (Camera::Main()) ColliderRaycaster::ListAreas(*Camera::Main(), kAllLayers, areas);

  std::vector<InputTarget> targets;
  for (const HitArea& area : areas) {
    Object* object = ControlOf(area.object);
    if (!object && area.object->Get<Collider>()) object = area.object;
    if (!object) continue;
    const auto known = std::ranges::find(targets, object, &InputTarget::object);
    if (known == targets.end()) {
      targets.push_back({object, area.screenRect});
    } else if (!object->Get<WheelListener>()) {
      // What scrolls is as large as its window, not as its content.
      known->screenRect = Union(known->screenRect, area.screenRect);
    }
  }
  for (InputTarget& target : targets) target.tapPoint = TapPoint(*target.object, target.screenRect);
  return targets;
}

bool Reaches(Vec2 screenPoint, const Object& object) {
  if (!Rect::Between(Vec2(0), Screen::Size()).Contains(screenPoint)) return false;
  Object* front = FrontObject(screenPoint);
  if (!front) return false;
  Object* control = ControlOf(front);
  if (!control) return front->IsWithin(object);
  if (NearestListening<PressListener>(control, &PressListener::IsRefusingInput) == control) {
    return false;
  }
  Object* own = ControlOf(const_cast<Object*>(&object));
  return control == own || (own != &object && control->IsWithin(object));
}

std::optional<Vec2> TapPoint(const Object& object, const Rect& screenRect) {
  const Rect shown = Rect::Between(glm::max(screenRect.Min(), Vec2(0)),
                                   glm::min(screenRect.Max(), Screen::Size()));
  if (shown.width < 0 || shown.height < 0) return std::nullopt;
  for (const float y : kProbes) {
    for (const float x : kProbes) {
      if (Reaches(shown.At({x, y}), object)) return shown.At({x, y});
    }
  }
  return std::nullopt;
}

}  // namespace tesslo::InputTargets
