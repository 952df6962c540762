/// The gallery page of the shared play helpers: it wires the hand, the apple, the swipe, the
/// picture and its box together the way a game would, so that each can be tried by hand.
#pragma once

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/common/cursor.h"
#include "games/common/drag_event.h"
#include "games/common/drag_handler.h"
#include "games/common/ui_image_drag_handler.h"
#include "learning/exercise_bottom_bar.h"

namespace tesslo {

class PlayPage : public Component {
 public:
  /// Shows the tapping hand at once, besides its blinking.
  void TapNow();
  /// Takes the star out of the box, back to its start.
  void ResetPicture();

  Ref<Cursor> tapHand;
  Ref<Cursor> dragHand;
  Ref<DragHandler> apple;
  Ref<Object> basket;
  /// Where the apple rests in the basket.
  Ref<Object> basketSpot;
  Ref<Text> appleStatus;
  Ref<DragEvent> swipe;
  /// Swipes count only when they start here.
  Ref<Object> swipeArea;
  Ref<Text> swipeText;
  Ref<Image> swipeArrow;
  Ref<UIImageDragHandler> picture;
  Ref<TriggerBox> box;
  Ref<Image> boxLight;
  Ref<Text> pictureStatus;
  Ref<ExerciseBottomBar> bottomBar;
  Color idleColor;
  Color litColor;

  TESSLO_DESCRIBE(PlayPage, (Component), tapHand, dragHand, apple, basket, basketSpot, appleStatus,
                  swipe, swipeArea, swipeText, swipeArrow, picture, box, boxLight, pictureStatus,
                  bottomBar, idleColor, litColor, TapNow, ResetPicture)

 private:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

  /// What the page does each time it shows: everything starts afresh, as the hands' animators
  /// and the row's show do.
  void Arrange();
  void ApplePressed(DragHandler* handler);
  void AppleReleased(DragHandler* handler, Object* target);
  /// Lets the star be dragged again and hears where it lands.
  void WatchPicture();
  void PictureDropped(UIImageDragHandler* handler, TriggerBox* on);
  void Swiped(bool fingerWentLeft);

  bool isStarted_ = false;
  bool isPressInSwipeArea_ = false;
  bool isPictureInBox_ = false;
  bool isPictureWatched_ = false;
};

}  // namespace tesslo
