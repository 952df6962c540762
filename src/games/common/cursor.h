/// The tutorial hand: a picture on the screen that fades in over a world point, taps or drags
/// there, and fades out. Its animator decides how each pose looks; see Prefabs/TutorialHand.
#pragma once

#include "engine/anim/tween.h"
#include "engine/scene/component.h"

namespace tesslo {

class Animator;
class Image;

class Cursor : public Component {
 public:
  /// Written unchanged into the animator's "type".
  enum class eCursorType { None = -1, Touch = 0, Drag = 1 };
  TESSLO_DESCRIBE_NESTED_ENUM(eCursorType, None, Touch, Drag)

  /// None hides the hand and ends there. Otherwise it fades in, and after `fadeOutTime` fades out
  /// and calls `onComplete`; without a fade-out time it calls `onComplete` at once and stays.
  void SetCursor(eCursorType type, float fadeOutTime, Action onComplete = {});
  /// To the screen point over a world point, as the main camera sees it.
  void Move(Vec3 position, float movingTime);
  /// For the caller to start on its own object: taps every few seconds until `outCondition`
  /// holds, the first time after a wait.
  Task Blink(std::function<bool()> outCondition);
  /// Gives the picture its sprite's size, logging both sizes; for setting up a scene.
  void SetNativeSize();

  Ref<Animator> animator;
  Ref<Image> image;

  TESSLO_DESCRIBE(Cursor, (Component), SetNativeSize)

 private:
  void OnCreate() override;

  Tween move_;
};

}  // namespace tesslo
