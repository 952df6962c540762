/*
 * Takes each touch, and the mouse when no finger stands in for it, through the same steps once a
 * frame: aim, press, drag, release, wheel. Aiming asks the raycasters what is in front and lets an
 * input module rewrite the event; the later steps look for the nearest listener and send the event
 * through Send. A Pointer for each finger id holds the state between press and release, so a
 * click, drag or drop depends on what the press stored. The module list, the focus and the
 * pointers are shared by the whole file.
 */
#include "engine/input/pointer_router.h"

#include <map>

#include "engine/input/listeners.h"
#include "engine/scene/scenes.h"
#include "engine/scene/screen.h"

namespace tesslo {
namespace {

/// In design units. A child's finger wobbles, and a wobble must not cost the tap.
constexpr float kDragThreshold = 10;

// Pointers that are not owned, in order of construction, so the newest stands last. A module adds
// and removes itself.
std::vector<InputModule*> modules;
Ref<Object> focus;

/// A scene that is closing takes no pointer: a press, drag or release there after the child has
/// chosen to leave would play and record what nobody sees any more.
template <class Listener, class... Parameters>
void Send(const Object* object, void (Listener::*handler)(Parameters...),
          const PointerEvent& event) {
  if (object && !Scenes::IsLeaving(object->OwnScene())) Notify(object, handler, event);
}

/// One finger or the mouse, from press to release.
class Pointer {
 public:
  // Aim must come first, as the other steps read the hit and the position it stores. A wheel turn
  // needs no press.
  void Advance(const Touch& touch, Vec2 wheel = Vec2(0)) {
    Aim(touch);
    if (touch.phase == TouchPhase::Began) Press();
    if (isDown_ && touch.delta != Vec2(0)) Drag();
    if (touch.IsLifted()) Release(touch.phase == TouchPhase::Canceled);
    if (wheel != Vec2(0)) Turn(wheel);
  }

  Vec2 ScreenPoint() const { return screenPoint_; }

 private:
  void Aim(const Touch& touch) {
    const std::vector<Hit> hits = Raycaster::HitsOfAll(touch.position);
    screenPoint_ = touch.position;
    event_.pointerId = touch.fingerId;
    event_.position = touch.position;
    event_.delta = touch.delta;
    event_.hit = hits.empty() ? Hit() : hits.front();
    // Searched from the back, so an older module has no say while a newer one is active.
    const auto module = std::find_if(modules.rbegin(), modules.rend(),
                                     [](const InputModule* one) { return one->IsActive(); });
    if (module != modules.rend()) Guarded("the input module", [&] { (*module)->Rewrite(event_); });
  }

  void Press() {
    isDown_ = true;
    mayBeginDrag_ = true;
    pressScreenPoint_ = screenPoint_;
    event_.pressPosition = event_.position;
    event_.pressHit = event_.hit;
    // The press itself is no movement, whatever way the pointer came to get here.
    event_.delta = Vec2(0);
    // The focus moves before OnPointerDown, so a handler that sets the focus itself has the last
    // word.
    PointerRouter::SetFocus(NearestListening<FocusListener>(event_.hit.object));
    clicked_ = ClickTarget();
    pressed_ = NearestListening<PressListener>(event_.hit.object, &PressListener::WantsPress);
    Send(pressed_, &PressListener::OnPointerDown, event_);
  }

  // The threshold grows with the screen: at twice the design height the pointer must travel 20
  // pixels instead of 10. The move that begins a drag sends OnBeginDrag and then OnDrag.
  void Drag() {
    const float threshold = kDragThreshold * float(Screen::Height()) / Screen::kDesignHeight;
    if (mayBeginDrag_ && glm::distance(screenPoint_, pressScreenPoint_) >= threshold) BeginDrag();
    Send(event_.dragged, &DragListener::OnDrag, event_);
  }

  // Starts from the object that was pressed, not from what is under the pointer by now. When
  // nobody wants the drag, mayBeginDrag_ stays true and the next move asks again.
  void BeginDrag() {
    event_.dragged = NearestListening<DragListener>(
        event_.pressHit.object, [&](const DragListener& one) { return one.WantsDrag(event_); });
    if (!event_.dragged) return;
    mayBeginDrag_ = false;
    // An object that takes the drag itself keeps its press and its click, so releasing it on
    // itself still clicks.
    if (clicked_ != event_.dragged.Get()) clicked_ = nullptr;
    if (pressed_ != event_.dragged.Get()) LetGo();
    Send(event_.dragged, &DragListener::OnBeginDrag, event_);
  }

  // Sends OnPointerUp, OnClick, OnDrop and OnEndDrag in that order. A cancel leaves out the click
  // and the drop, but still ends the press and the drag. A lift without a press does nothing.
  void Release(bool isCanceled) {
    if (!std::exchange(isDown_, false)) return;
    // Worked out before OnPointerUp, whose handler may change who wants a click. If both sides are
    // none they are equal, and Send then drops the event.
    const bool isClick = !isCanceled && clicked_ == ClickTarget();
    LetGo();
    if (isClick) Send(clicked_, &ClickListener::OnClick, event_);
    if (event_.dragged && !isCanceled) {
      Send(NearestListening<DropListener>(event_.hit.object), &DropListener::OnDrop, event_);
    }
    Send(event_.dragged, &DragListener::OnEndDrag, event_);
    event_.dragged = nullptr;
  }

  void LetGo() { Send(std::exchange(pressed_, nullptr), &PressListener::OnPointerUp, event_); }

  void Turn(Vec2 wheel) {
    event_.wheel = wheel;
    Send(NearestListening<WheelListener>(event_.hit.object), &WheelListener::OnWheel, event_);
    // The event lives on, and later ones must not carry this turn.
    event_.wheel = Vec2(0);
  }

  Object* ClickTarget() const {
    return NearestListening<ClickListener>(event_.hit.object, &ClickListener::WantsClick);
  }

  PointerEvent event_;
  /// Unlike the event's, these are never rewritten.
  Vec2 screenPoint_{0};
  Vec2 pressScreenPoint_{0};
  bool isDown_ = false;
  bool mayBeginDrag_ = false;
  Ref<Object> pressed_;
  Ref<Object> clicked_;
};

std::map<int, Pointer> pointers;

TouchPhase MousePhase(Vec2 delta) {
  if (Input::WasPressed()) return TouchPhase::Began;
  if (Input::WasReleased()) return Input::WasCanceled() ? TouchPhase::Canceled : TouchPhase::Ended;
  return delta == Vec2(0) ? TouchPhase::Stationary : TouchPhase::Moved;
}

// The delta is taken from the last point the mouse was advanced to, so its entry stays in the map
// after a release.
void RouteMouse() {
  Pointer& mouse = pointers[PointerEvent::kMouse];
  const Vec2 delta = Input::PointerPosition() - mouse.ScreenPoint();
  const Touch touch{PointerEvent::kMouse, MousePhase(delta), Input::PointerPosition(), delta};
  // A mouse at rest costs nothing.
  if (touch.phase == TouchPhase::Stationary && Input::Wheel() == Vec2(0)) return;
  mouse.Advance(touch, Input::Wheel());
}

}  // namespace

InputModule::InputModule() { modules.push_back(this); }
InputModule::~InputModule() { std::erase(modules, this); }

namespace PointerRouter {

// The new focus is stored before anyone is told. If OnFocusLost moves the focus elsewhere, the
// second comparison fails and this object gets no OnFocus.
void SetFocus(Object* object) {
  if (focus == object) return;
  Notify(std::exchange(focus, object), &FocusListener::OnFocusLost);
  if (focus == object) Notify(object, &FocusListener::OnFocus);
}

Object* Focus() { return focus; }

void Route() {
  for (const Touch& touch : Input::Touches()) {
    if (touch.phase != TouchPhase::Stationary) pointers[touch.fingerId].Advance(touch);
    // A later finger with the same id must start with a fresh state.
    if (touch.IsLifted()) pointers.erase(touch.fingerId);
  }
  if (!Input::IsPointerAFinger()) RouteMouse();
}

// Drops everything silently: no release, end of drag or loss of focus is sent.
void Reset() {
  pointers.clear();
  focus = nullptr;
}

}  // namespace PointerRouter
}  // namespace tesslo
