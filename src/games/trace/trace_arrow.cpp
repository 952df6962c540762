/*
 * Feeds touches to the pen and shows what comes of them. A touch is converted to the tracing
 * area's units, the pen judges it, and Apply brings sound, arrow, ink and markers into line before
 * it calls nextStep at the stroke's end. Fades, the idle hint and the tutorial run as tasks over
 * several frames and share pen.timeAdd with each other. Markers have to be set with SetGame0 and
 * touches allowed with Accept before a stroke can be traced.
 */
#include "games/trace/trace_arrow.h"

#include "engine/anim/tween.h"
#include "engine/core/clock.h"
#include "engine/ui/canvas.h"

namespace tesslo {
namespace {

constexpr float kFadeSeconds = 0.5f;
constexpr float kHintSeconds = 2;
constexpr float kEffectLinger = 2;
constexpr float kTutorialRest = 0.5f;
/// The touch effect sits among the area's first children, under the arrow.
constexpr int kEffectSibling = 3;

std::vector<Vec2> PlacesOf(const std::vector<Ref<TracePointObject>>& markers) {
  std::vector<Vec2> places;
  for (const Ref<TracePointObject>& marker : markers) {
    if (marker) places.emplace_back(marker->Owner().LocalPosition());
  }
  return places;
}

}  // namespace

void TraceArrow::OnCreate() {
  source_ = Owner().Get<AudioSource>();
  pen.ink.Initialize();
  pen.timer = 0;
}

void TraceArrow::SetClip(std::shared_ptr<AudioClip> clip) {
  if (source_) source_->clip = std::move(clip);
}

void TraceArrow::SetGame0(std::vector<Ref<TracePointObject>> list) {
  // The places are read first, because the next line moves the list away.
  pen.SetGame0(PlacesOf(list));
  loadPath_ = std::move(list);
  PointAhead();
}

void TraceArrow::SetPosition(Vec2 position) {
  // The pen's position and the object's are set together; PointAhead measures from the pen's.
  pen.position = position;
  Owner().SetLocalPosition(Vec3(position, 0));
}

void TraceArrow::ModeChange(int m) {
  // The pen changes first, so that Show draws the ink as the new pass has it.
  pen.ModeChange(m);
  if (loadPointManager) {
    loadPointManager->Show(pen.ink);
    loadPointManager->TurnImage();
  }
}

void TraceArrow::SetBrushColor(Color color) {
  if (loadPointManager) loadPointManager->SetLoadColor(color);
}

void TraceArrow::SetBackImageColor(Color color) {
  if (loadPointManager) loadPointManager->BackImageColro(color);
}

std::optional<Vec2> TraceArrow::Local(const PointerEvent& event) const {
  if (!rect) return std::nullopt;
  return ScreenToLocal(*rect, event.position, CameraOf(*rect));
}

void TraceArrow::OnPointerDown(const PointerEvent& event) {
  const auto p = Local(event);
  // State 0 is what Accept sets; in other states a press is ignored.
  if (!p || pen.state != 0) return;
  Apply(pen.PointerDown(*p));
}

void TraceArrow::OnDrag(const PointerEvent& event) {
  const auto p = Local(event);
  if (!p || !pen.isClick) return;
  Apply(pen.Drag(*p));
  // Apply has just moved the arrow, so the effect takes the new place and not the one before.
  if (effectObj_) effectObj_->SetLocalPosition(Owner().LocalPosition());
}

void TraceArrow::OnPointerUp(const PointerEvent&) {
  pen.PointerUp();
  SetClick(false);
}

void TraceArrow::Apply(const PenOutcome& outcome) {
  SetClick(pen.isClick);
  SetPosition(pen.position);
  if (loadPointManager) loadPointManager->Show(pen.ink);
  for (const int passed : outcome.passed) {
    if (passed < ssize(loadPath_) && loadPath_[passed]) loadPath_[passed]->Passed();
  }
  if (!outcome.strokeDone) return PointAhead();
  SetArrow(2);
  // Calls a copy, so the handler may put another action into nextStep while it runs.
  if (const Action done = nextStep) done();
}

/// The arrow turns toward the marker it heads for, so that the child sees which way to go.
void TraceArrow::PointAhead() {
  const int next = pen.mode == 0 ? pen.step + 1 : pen.step;
  if (next > pen.loadPathLenght || pen.loadPath.empty()) return;
  const Vec2 way = pen.loadPath[next] - pen.position;
  // Closer than one unit the direction means little, so the arrow keeps its last angle.
  if (glm::length(way) < 1) return;
  // atan2 gives 0 degrees for a way to the right and 90 for one straight up, so the arrow's
  // picture has to point right when unturned.
  Owner().SetLocalEuler(Vec3(0, 0, glm::degrees(std::atan2(way.y, way.x))));
}

void TraceArrow::SetClick(bool value) {
  // Apply calls this on each drag, so only a change may start or stop the sound and the effect.
  if (value == isFollowing_) return;
  isFollowing_ = value;
  if (value) {
    if (source_ && source_->clip && !source_->IsPlaying()) source_->Play();
    if (!effectObj_ && effObject && Owner().Parent()) {
      effectObj_ = &effObject->Instantiate(Owner().Parent());
      effectObj_->SetSiblingIndex(kEffectSibling);
      effectObj_->SetLocalPosition(Owner().LocalPosition());
    }
    return;
  }
  if (source_ && source_->IsPlaying()) source_->Stop();
  // The exchange empties the field at once: a touch within the next two seconds makes an effect of
  // its own, and the old one still ends on time.
  if (effectObj_) StartTask(DestroyLater(std::exchange(effectObj_, Ref<Object>())));
}

Task TraceArrow::DestroyLater(Ref<Object> effect) {
  co_await Seconds(kEffectLinger);
  if (effect) effect->Destroy();
}

void TraceArrow::SetArrow(int k) {
  // Another number repeats the last choice. For 1 the target alphas are 0 and 1, for 2 both are 0.
  if (k >= 0 && k <= 2) lastFade_ = k;
  const std::array<float, 2> endAlpha{lastFade_ == 0 ? 1.0f : 0.0f, lastFade_ == 1 ? 1.0f : 0.0f};
  // Two fades at once would both write the same alphas.
  setArrowCoroutine_.Stop();
  setArrowCoroutine_ = StartTask(Fade(endAlpha));
}

Task TraceArrow::Fade(std::array<float, 2> endAlpha) {
  std::array<float, 2> startAlpha{};
  for (size_t i = 0; i < 2 && i < arrow.size(); ++i) {
    // Starting from the present alpha lets a fade that replaces another go on without a jump. From
    // 0.4 to 1, the alpha after 0.25 s is 0.4 + 0.6 * 0.5 = 0.7.
    if (arrow[i]) startAlpha[i] = arrow[i]->color.a;
  }
  pen.timeAdd = false;
  for (float t = 0;; t += Clock::Delta()) {
    const float share = std::min(t / kFadeSeconds, 1.0f);
    for (size_t i = 0; i < 2 && i < arrow.size(); ++i) {
      if (arrow[i])
        arrow[i]->color =
            Color::White().WithAlpha(startAlpha[i] + (endAlpha[i] - startAlpha[i]) * share);
    }
    // Checked after the colors are set, so the last round has share 1 and lands exactly on the
    // target.
    if (t >= kFadeSeconds) break;
    co_await NextFrame();
  }
  pen.timeAdd = true;
}

void TraceArrow::OnUpdate() {
  if (!pen.TickIdle(Clock::Delta())) return;
  if (baseEffect && baseEffect->Owner().IsActiveInTree()) hint_ = StartTask(Hint());
}

Task TraceArrow::Hint() {
  for (float t = 0; t < kHintSeconds; t += Clock::Delta()) {
    if (baseEffect) baseEffect->color = Color::White().WithAlpha(curve.Evaluate(t / kHintSeconds));
    co_await NextFrame();
  }
  // The loop ends before the curve's end is drawn, so its last value is set here.
  if (baseEffect) baseEffect->color = Color::White().WithAlpha(curve.Evaluate(1));
  pen.timeAdd = true;
}

void TraceArrow::StopHint() {
  pen.timeAdd = false;
  hint_.Stop();
  // This is what keeps the hint away: a later fade sets timeAdd again, but OnUpdate starts no hint
  // while the glow is inactive.
  if (baseEffect) baseEffect->Owner().SetActive(false);
}

Task TraceArrow::TutorialSet(std::vector<Ref<TracePointObject>> list) {
  const std::vector<Vec2> places = PlacesOf(list);
  pen.timeAdd = false;
  for (float t = 0;; t += Clock::Delta()) {
    const std::optional<Vec2> at = TutorialPosition(places, t);
    if (!at) break;
    const Vec2 before = pen.position;
    SetPosition(*at);
    // The arrow turns along its own movement since the last frame; steps of one unit or less leave
    // the angle as it is.
    if (glm::distance(before, *at) > 1) {
      const Vec2 way = *at - before;
      Owner().SetLocalEuler(Vec3(0, 0, glm::degrees(std::atan2(way.y, way.x))));
    }
    co_await NextFrame();
  }
  SetArrow(2);
  // As long as the fade that SetArrow has just started, so the arrow has about vanished when the
  // task ends. The timer then starts from 0, and the demonstration does not count as idle time.
  co_await Seconds(kTutorialRest);
  pen.timer = 0;
  pen.timeAdd = true;
}

}  // namespace tesslo
