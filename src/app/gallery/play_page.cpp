/*
 * Connects the drag, swipe and cursor helpers to status texts, sounds and colours. Arrange runs
 * from OnStart and on each later enabling, and adds the press and release handlers that OnDisable
 * takes away. The apple reports through events shared by all drag handlers, the star through a
 * callback of its own, and OnUpdate keeps the box's light and the start of a swipe up to date.
 */
#include "app/gallery/play_page.h"

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell/util/sound_shortcuts.h"

namespace tesslo {
namespace {

constexpr float kTapNowFadeOut = 2;
// The arrow is turned half round about z for left and left unturned for right.
constexpr Vec3 kArrowLeft{0, 0, 180};
constexpr Vec3 kArrowRight{0};

void Say(const Ref<Text>& label, std::string text) {
  if (label) label->text = std::move(text);
}

}  // namespace

void PlayPage::OnStart() {
  isStarted_ = true;
  Arrange();
}

void PlayPage::OnEnable() {
  // An enabling before OnStart does nothing, so the first showing arranges the page once and the
  // handlers are not added twice.
  if (isStarted_) Arrange();
}

void PlayPage::OnDisable() {
  DragHandler::OnPress.Remove(this);
  DragHandler::OnRelease.Remove(this);
}

void PlayPage::Arrange() {
  DragHandler::OnPress.Add(this, &PlayPage::ApplePressed);
  DragHandler::OnRelease.Add(this, &PlayPage::AppleReleased);
  if (apple) apple->SetDraggable(true);
  Say(appleStatus, "Pick up the apple");
  if (tapHand) {
    StartTask(tapHand->Blink([this] { return !IsActive(); }));
  }
  if (dragHand) dragHand->SetCursor(Cursor::eCursorType::Drag, 0);
  if (swipe) {
    swipe->SetOnLeftEvent([this] { Swiped(false); });
    swipe->SetOnRightEvent([this] { Swiped(true); });
  }
  // The others learn where they start in their own first frame, after this one's.
  if (!isPictureWatched_) {
    WatchPicture();
    return;
  }
  ResetPicture();
  if (apple) apple->GoBackToOriginPosition();
  if (bottomBar) bottomBar->InitializePositions(ExerciseBottomBar::UIType::All);
}

void PlayPage::TapNow() {
  if (tapHand) tapHand->SetCursor(Cursor::eCursorType::Touch, kTapNowFadeOut);
}

void PlayPage::OnUpdate() {
  if (Input::WasPressed() && swipeArea) {
    // Judged only in the frame of the press and kept until the next one, so a swipe that starts
    // inside the area counts even if the finger leaves it.
    isPressInSwipeArea_ =
        ContainsScreenPoint(*swipeArea, Input::PointerPosition(), CameraOf(*swipeArea));
  }
  const bool isOver = picture && box && picture->onCollider == box;
  // Lit while the star hovers over the box, and still lit after it has been dropped in.
  if (boxLight) boxLight->color = isOver || isPictureInBox_ ? litColor : idleColor;
}

void PlayPage::ApplePressed(DragHandler* handler) {
  // The event is raised for other drag handlers too, so those that are not the apple are passed
  // over.
  if (!handler || handler != apple.Get()) return;
  Say(appleStatus, "Lifted! Now let go over the basket");
  PlayOneShotSound("common_pick", 1);
}

void PlayPage::AppleReleased(DragHandler* handler, Object* target) {
  // Both are none once the apple is gone.
  if (!handler || handler != apple.Get()) return;
  // Only the basket itself counts as a hit, and a place to rest must be set. A release over
  // another object, or over none, sends the apple back.
  if (target && basket && target == basket.Get() && basketSpot) {
    handler->MoveTo(basketSpot->WorldPosition());
    Say(appleStatus, "In the basket!");
    PlayOneShotSound("common_snap", 1);
    return;
  }
  handler->GoBackToOriginPosition();
  Say(appleStatus, target ? "Not there: back it goes" : "Dropped on nothing: back it goes");
  PlayOneShotSound("common_drop", 1);
}

void PlayPage::ResetPicture() {
  // Clears isPictureInBox_, without which the light would stay on after the star has left.
  WatchPicture();
  if (picture) picture->SetDraggingState(true, Vec3(0));
}

void PlayPage::WatchPicture() {
  if (!picture) return;
  isPictureWatched_ = true;
  picture->Initialize();
  picture->OnDragEnd = [this](UIImageDragHandler* handler, TriggerBox* on) {
    PictureDropped(handler, on);
  };
  isPictureInBox_ = false;
  Say(pictureStatus, "Drag the star");
}

void PlayPage::PictureDropped(UIImageDragHandler* handler, TriggerBox* on) {
  if (on && on == box.Get()) {
    // Puts the star at the box's position and turns dragging off, so it stays there until
    // ResetPicture turns dragging on again.
    handler->SetDraggingState(false, box->Owner().LocalPosition());
    isPictureInBox_ = true;
    Say(pictureStatus, "In the box!");
    PlayOneShotSound("common_snap", 1);
    return;
  }
  handler->SetDraggingState(true, Vec3(0));
  Say(pictureStatus, "Not in the box");
  PlayOneShotSound("common_drop", 1);
}

void PlayPage::Swiped(bool fingerWentLeft) {
  if (!isPressInSwipeArea_) return;
  Say(swipeText, fingerWentLeft ? "Swiped left" : "Swiped right");
  if (swipeArrow) {
    swipeArrow->Owner().SetLocalEuler(fingerWentLeft ? kArrowLeft : kArrowRight);
    swipeArrow->color = litColor;
  }
  PlayOneShotSound("common_whoosh", 1);
}

}  // namespace tesslo
