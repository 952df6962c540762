/*
 * Makes one hidden object for each marker and later shows a stroke's markers as a timed task.
 * CreatePoint files the objects by stroke in `pointDic_`, and StartSetLine walks a copy of one
 * stroke's list from GetList, so CreatePoint has to run first. Markers are made at scale zero
 * because StartIntro grows them from the scale they have.
 */
#include "games/trace/trace_point_manager.h"

#include "engine/anim/tween.h"
#include "engine/core/random.h"
#include "engine/ui/image.h"
#include "shell/sound_manager.h"

namespace tesslo {
namespace {

constexpr float kIntroSeconds = 1;
constexpr float kPassSeconds = 0.15f;
constexpr float kBetweenMarkers = 0.1f;
constexpr float kAfterLastMarker = 0.5f;
constexpr int kEffectSource = 0;

}  // namespace

void TracePointObject::StartIntro() {
  Owner().SetActive(true);
  Tweens::Scale(Owner(), Vec3(1), kIntroSeconds).WithEase(Ease::OutElastic);
}

void TracePointObject::Passed() {
  // The pen can pass a marker while its one-second intro still runs; ending that first keeps two
  // tweens from driving the same scale.
  Tweens::Kill(Owner());
  Tweens::Scale(Owner(), Vec3(0), kPassSeconds).WithEase(Ease::InBack);
}

void TracePointManager::CreatePoint(const TracePointGrid& grid, int halfWidth, int halfHeight) {
  markers = tesslo::CreatePoint(grid, halfWidth, halfHeight, Random::Int);
  if (!pointObject) return;
  for (int stroke = 0; stroke < kMaxStrokes; ++stroke) {
    for (const TraceMarker& marker : markers.pointDic[stroke]) {
      Object& made = pointObject->Instantiate(&Owner());
      made.SetLocalPosition(Vec3(marker.position, 0));
      // A look without a sprite in the list leaves the template's own picture in place.
      if (auto* image = made.Get<Image>(); image && marker.look < ssize(pointSprite)) {
        image->sprite = pointSprite[marker.look];
      }
      // A template that already carries the component keeps it, so no marker gets two.
      auto* const existing = made.Get<TracePointObject>();
      auto& point = existing ? *existing : made.Add<TracePointObject>();
      point.id = stroke;
      made.SetLocalScale(Vec3(0));
      made.SetActive(false);
      pointDic_[stroke].emplace_back(&point);
    }
  }
}

std::optional<Vec2> TracePointManager::GetStartPosition(int stroke) const {
  return markers.GetStartPosition(stroke);
}

std::vector<Ref<TracePointObject>> TracePointManager::GetList(int stroke) const {
  if (stroke < 0 || stroke >= kMaxStrokes) return {};
  return pointDic_[stroke];
}

Task TracePointManager::StartSetLine(int stroke) {
  if (markers.TakeAppearanceSound(stroke) && clip) {
    SoundManager::PlayOneShot(clip, 1, kEffectSource);
  }
  for (const Ref<TracePointObject>& point : GetList(stroke)) {
    if (point) point->StartIntro();
    // The wait comes even for a marker that is gone. Five markers take 5 × 0.1 + 0.5 = 1 second,
    // and the last one's spring is still running when the task ends.
    co_await Seconds(kBetweenMarkers);
  }
  co_await Seconds(kAfterLastMarker);
}

}  // namespace tesslo
