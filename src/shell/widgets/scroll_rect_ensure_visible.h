/// For a plain sideways grid in a scroll view: scrolls at a steady speed while an arrow is held,
/// and brings a cell into the middle when it would be cut off on the right.
#pragma once

#include "engine/anim/tween.h"
#include "engine/ui/scroll_view.h"

namespace tesslo {

class ScrollRectEnsureVisible : public Component {
 public:
  /// Takes the view, its content and the content's grid.
  void SetScrollView(ScrollView& rect);
  /// Stops the running task and starts `task`, if any.
  void ChangeCoroutine(std::optional<Task> task);
  /// The content's local x to `end`.
  void MoveTween(float end, float time, Action moveEnd = {});
  /// While held, towards the start or the end; let go, the glide runs on a moment.
  void PressLeftButton(bool onPress);
  void PressRightButton(bool onPress);
  /// Centres `target` when it stands at or past the view's right edge; `finish` runs either way.
  void AutoScroll(Action finish, Object& target);
  void CenterOnItem(Action finish, Object& target);

  /// Units of 69 a second.
  float scrollSensitive = 1;

  TESSLO_DESCRIBE(ScrollRectEnsureVisible, (Component), scrollSensitive, PressLeftButton,
                  PressRightButton)

 private:
  Task SlideDelay();
  float ContentX() const { return mContent ? mContent->LocalPosition().x : 0; }
  float ContentXMax() const { return mContent ? mContent->LocalRect().Max().x : 0; }
  float ViewXMax() const { return maskTransform ? maskTransform->LocalRect().Max().x : 0; }
  float Speed() const;

  Ref<ScrollView> mScrollRect;
  Ref<Object> maskTransform;
  Ref<Object> mContent;
  TaskHandle currentCoroutine;
  float animTime = 0;
  /// The content's leftmost x, below 0.
  float maxContentPos = 0;
  float cell_x = 0;
  float spacing_x = 0;
};

}  // namespace tesslo
