/*
 * Plays pointer input and time against small scenes written as text, to check the tutorial hand,
 * the dragging of scene objects, swipes and the dragging of a canvas picture. Each fixture builds
 * its scene in its constructor, and the tests find objects and components by the names in that
 * text, so a renamed object must be renamed in both places. Step lets seconds pass and StepFrames
 * lets frames pass. Callbacks write into fixture members, which the tests compare after the input.
 */
#include "engine/anim/animator.h"
#include "engine/input/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/scene/layers.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "games/common/cursor.h"
#include "games/common/drag_event.h"
#include "games/common/drag_handler.h"
#include "games/common/ui_image_drag_handler.h"
#include "tests/engine/input/pointer_test.h"

namespace tesslo {
namespace {

using Type = Cursor::eCursorType;

// Shows a hand on a canvas whose animator has the parameters the cursor sets but just one state
// and no transitions. Nothing in that controller uses up a trigger, so the tests can read it back
// with GetBool.
class TutorialHand : public PointerTest {
 protected:
  TutorialHand() {
    ShowScene(R"(
- {name: Eye, position: [0, 0, -10], Camera: {orthographicSize: 3.6}}
- name: Screen
  Canvas: {}
  children:
    - name: Hand
      Cursor: {}
      Animator:
        controller:
          parameters: {type: Int, fadein: Trigger, fadeout: Trigger}
          layers: [{name: hand, states: [{name: shown}]}]
      children:
        - {name: Picture, size: [112, 140], Image: {}}
)");
  }

  Cursor& hand() { return The<Cursor>("Hand"); }
  Animator& animator() { return The<Animator>("Hand"); }
  Image& picture() { return The<Image>("Picture"); }
  int calls = 0;
  // Handed to SetCursor as its callback, so that `calls` tells how often and when it ran.
  Action count = [this] { ++calls; };
};

TEST_F(TutorialHand, HidingNeverCallsBackAndNoFadeOutCallsBackAtOnce) {
  EXPECT_FALSE(picture().IsEnabled()) << "hidden when it wakes";

  // None hides the hand. Three seconds go past the given two, so a delayed callback would have
  // shown up in `calls`.
  hand().SetCursor(Type::None, 2, count);
  Step(3);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(picture().IsEnabled());
  EXPECT_EQ(animator().GetInteger("type"), -1);
  EXPECT_FALSE(animator().GetBool("fadein"));

  // A time of 0 means no fade-out: the callback runs inside the call, before any frame, and the
  // hand stays visible.
  hand().SetCursor(Type::Touch, 0, count);
  EXPECT_EQ(calls, 1);
  Step(3);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(picture().IsEnabled());
  EXPECT_EQ(animator().GetInteger("type"), 0);
  EXPECT_FALSE(animator().GetBool("fadeout")) << "it stays";

  hand().SetCursor(Type::Drag, 1.5f, count);
  // 1.4 s is just short of the 1.5 s asked for, and the next 0.2 s passes it. The count goes from
  // 1 to 2 because the Touch call above has already added one.
  Step(1.4);
  EXPECT_EQ(calls, 1);
  Step(0.2);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(animator().GetInteger("type"), 1);
  EXPECT_TRUE(animator().GetBool("fadeout"));
  EXPECT_TRUE(picture().IsEnabled()) << "faded, but shown until hidden";
}

TEST_F(TutorialHand, MovePutsItOverAWorldPointAtOnceOrInTime) {
  const Camera& eye = The<Camera>("Eye");
  // The hand lies on the canvas and its target in the world seen by Eye. Both are turned into
  // screen pixels before they are compared, with half a pixel of tolerance.
  const auto shownAt = [] { return WorldToScreen(Named("Hand").WorldPosition(), nullptr); };
  const auto expectOver = [&](Vec3 point) {
    const Vec2 expected(eye.WorldToScreen(point));
    EXPECT_NEAR(shownAt().x, expected.x, 0.5f);
    EXPECT_NEAR(shownAt().y, expected.y, 0.5f);
  };
  // With a time of 0 the hand is there when Move returns, so no step is needed.
  hand().Move(Vec3(1, 0.5f, 0), 0);
  expectOver(Vec3(1, 0.5f, 0));

  hand().Move(Vec3(-2, -1, 0), 0.5f);
  Step(0.25);
  // Only a place between the two ends is required here, so the check holds for any easing that
  // stays between them.
  const Vec2 halfway = shownAt();
  EXPECT_LT(halfway.x, eye.WorldToScreen(Vec3(1, 0, 0)).x);
  EXPECT_GT(halfway.x, eye.WorldToScreen(Vec3(-2, 0, 0)).x);
  // 0.25 + 0.3 = 0.55 s, just past the end of the half-second move.
  Step(0.3);
  expectOver(Vec3(-2, -1, 0));
}

TEST_F(TutorialHand, BlinkTapsAfterFiveSecondsUntilItsConditionHolds) {
  // The condition reads this variable by reference, so it has to live as long as the task does.
  bool isDone = false;
  const TaskHandle blink = hand().StartTask(hand().Blink([&] { return isDone; }));
  // 4.9 s and then 0.2 s put the two checks on either side of the fifth second.
  Step(4.9);
  EXPECT_FALSE(picture().IsEnabled());
  Step(0.2);
  EXPECT_TRUE(picture().IsEnabled());
  EXPECT_EQ(animator().GetInteger("type"), 0);

  // The hand is hidden by the test itself, so if the picture is visible at the end, it was shown
  // by another tap. The 6 s below are longer than the wait for one.
  hand().SetCursor(Type::None, 2);
  isDone = true;
  StepFrames(2);
  EXPECT_TRUE(blink.IsDone());
  Step(6);
  EXPECT_FALSE(picture().IsEnabled());
}

TEST_F(TutorialHand, BlinkWithATrueConditionShowsNothing) {
  const TaskHandle blink = hand().StartTask(hand().Blink([] { return true; }));
  // Even with a condition that already holds, the task is not finished by StartTask; it ends once
  // frames run.
  EXPECT_FALSE(blink.IsDone());
  StepFrames();
  EXPECT_TRUE(blink.IsDone());
  EXPECT_FALSE(picture().IsEnabled());
  EXPECT_FALSE(animator().GetBool("fadein"));
}

/// An orthographic camera of 100 pixels to the unit, looking at the origin.
class Dragging : public PointerTest, public Referable {
 protected:
  // Must agree with Eye: an orthographicSize of 3.6 is half the view's height, so 7.2 units cover
  // 720 pixels.
  static constexpr float kPixels = 100;

  Dragging() {
    ShowScene(R"(
- {name: Eye, position: [0, 0, -10], Camera: {orthographicSize: 3.6}}
- name: Toy
  layer: 8
  BoxCollider: {}
  DragHandler: {additionalOffset: [0, 0.5, 0]}
  children:
    - {name: Leaf, layer: 8, position: [0, 0.6, 0], SphereCollider: {radius: 0.2}}
- {name: Basket, position: [3, 0, 0], BoxCollider: {}}
- {name: Cover, layer: 8, position: [-3, 0, -1], BoxCollider: {}}
- {name: Hidden, layer: 8, position: [-3, 0, 1], BoxCollider: {}, DragHandler: {}}
)");
    // The events are static and shared by all handlers, so the owner's name is noted to tell which
    // one spoke. `this` is the key for the removal below.
    DragHandler::OnPress.Add(
        this, [this](DragHandler* handler) { presses.push_back(handler->Owner().name); });
    DragHandler::OnRelease.Add(this, [this](DragHandler* handler, Object* target) {
      releases.push_back(handler->Owner().name + " on " + (target ? target->name : "none"));
    });
  }
  // The static events outlive the fixture. Without the removal, a press in a later test would call
  // a lambda whose `this` is gone.
  ~Dragging() override {
    DragHandler::OnPress.Remove(this);
    DragHandler::OnRelease.Remove(this);
  }

  // Turns world units into pointer pixels, both counted from the middle of the view.
  static Vec2 Pixels(float x, float y) { return Vec2(x, y) * kPixels; }

  DragHandler& toy() { return The<DragHandler>("Toy"); }
  std::vector<std::string> presses;
  std::vector<std::string> releases;
};

TEST_F(Dragging, ADraggableRisesFollowsThePointerAndStaysWhereTheGameLeavesIt) {
  const int touch = Layers::NameToLayer("Touch");
  const int uppermost = Layers::NameToLayer("Uppermost");
  toy().SetDraggable(true);

  // Pull leaves the pointer down, so the checks before Release see the toy while it is carried.
  Pull(Pixels(0, 0), Pixels(3, 0));
  EXPECT_THAT(presses, testing::ElementsAre("Toy"));
  EXPECT_TRUE(toy().isDragging);
  EXPECT_EQ(Named("Toy").layer, uppermost);
  // The child changes layer along with its parent, on the lift and again on the release.
  EXPECT_EQ(Named("Leaf").layer, uppermost);
  const Vec3 carried = Named("Toy").WorldPosition();
  EXPECT_NEAR(carried.x, 3, 0.01);
  EXPECT_NEAR(carried.y, 0.5, 0.01) << "lifted by the additional offset";
  EXPECT_NEAR(carried.z, 0, 0.01) << "at the depth where it was lifted";

  Release();
  EXPECT_THAT(releases, testing::ElementsAre("Toy on Basket"));
  EXPECT_EQ(Named("Toy").layer, touch);
  EXPECT_EQ(Named("Leaf").layer, touch);
  EXPECT_TRUE(toy().isDragging) << "until the game places it";

  // The toy still lies at (3, 0.5), where the first drop left it, so it is pressed there. Dropping
  // at y = -2 with the offset of 0.5 leaves it at -1.5.
  Pull(Pixels(3, 0.5f), Pixels(0, -2));
  Release();
  EXPECT_EQ(releases.back(), "Toy on none");
  EXPECT_NEAR(Named("Toy").WorldPosition().y, -1.5, 0.01) << "left where it was dropped";

  // The release does not end the drag state; this call does, and it also brings the toy back to
  // where it began.
  toy().GoBackToOriginPosition();
  EXPECT_FALSE(toy().isDragging);
  EXPECT_EQ(Named("Toy").WorldPosition(), Vec3(0));
}

TEST_F(Dragging, APressOnANonDraggableIsHeardButLiftsNothing) {
  Pull(Pixels(0, 0), Pixels(3, 0));
  Release();
  EXPECT_THAT(presses, testing::ElementsAre("Toy"));
  // The target is what lies under the pointer, since the toy itself has not left the origin.
  EXPECT_THAT(releases, testing::ElementsAre("Toy on Basket"));
  EXPECT_FALSE(toy().isDragging);
  EXPECT_EQ(Named("Toy").WorldPosition(), Vec3(0));
  EXPECT_EQ(Named("Toy").layer, Layers::NameToLayer("Touch"));
}

TEST_F(Dragging, APressThatHitsAnotherObjectFirstIsIgnored) {
  // Hidden is made draggable so that only Cover can stop the press: it stands at z = -1, nearer to
  // the camera at -10 than Hidden at 1.
  The<DragHandler>("Hidden").SetDraggable(true);
  Pull(Pixels(-3, 0), Pixels(0, 0));
  Release();
  EXPECT_THAT(presses, testing::IsEmpty());
  EXPECT_THAT(releases, testing::IsEmpty());
  EXPECT_FALSE(The<DragHandler>("Hidden").isDragging);
}

class Swiping : public PointerTest {
 protected:
  Swiping() {
    ShowScene("- {name: Pad, DragEvent: {distance: 10, dragTime: 1}}");
    swipe().SetOnLeftEvent([this] { heard += "left "; });
    swipe().SetOnRightEvent([this] { heard += "right "; });
    // Past half a second, so that the press's time is exact to a second before any release.
    Step(0.5);
  }

  /// A press at the middle and a release `pixels` to the right, `seconds` after the press.
  void SwipeBy(float pixels, double seconds) {
    Press(Vec2(0));
    MoveTo(Vec2(pixels, 0));
    // Backdates the press instead of waiting. The release is handled one frame later, so adding
    // kFrameTime makes the measured time equal to `seconds`. It has to come after Press, which
    // starts the swipe.
    swipe().beginDragTime = Clock::RealTime() + kFrameTime - seconds;
    Release();
  }

  DragEvent& swipe() { return The<DragEvent>("Pad"); }
  std::string heard;
};

TEST_F(Swiping, ASwipeMustGoFurtherThanItsDistanceAndNoLongerThanItsTime) {
  struct Case {
    float pixels;
    double seconds;
    std::string heard;
  };
  // The distance of 10 must be exceeded, so 10 px is silent and 11 px is heard. The time of 1 s
  // may be used up in full, but 1.05 s is too long. A move to positive x calls the left event.
  for (const Case& swipeCase : {
           Case{10, 0.1, ""},
           Case{-10, 0.1, ""},
           Case{11, 0.1, "left "},
           Case{-11, 0.1, "right "},
           Case{50, 1, "left "},
           Case{50, 1.05, ""},
       }) {
    heard.clear();
    SwipeBy(swipeCase.pixels, swipeCase.seconds);
    EXPECT_EQ(heard, swipeCase.heard) << swipeCase.pixels << " px in " << swipeCase.seconds << " s";
  }

  swipe().SetIsLock(true);
  heard.clear();
  // The same 50 px would be heard as a swipe without the lock.
  SwipeBy(50, 0.1);
  EXPECT_EQ(heard, "");
}

class PictureDrag : public PointerTest {
 protected:
  PictureDrag() {
    ShowScene(R"(
- name: Screen
  Canvas: {}
  children:
    - {name: Box, position: [300, 0], size: [120, 120], TriggerBox: {}}
    - name: Picture
      position: [-300, 0]
      size: [80, 80]
      Image: {}
      RigidBody: {}
      TriggerBox: {}
      UIImageDragHandler: {}
    - {name: Sibling, size: [10, 10], Image: {raycastTarget: false}}
)");
    // The box is null when the picture is dropped on none, which is noted as "none".
    picture().OnDragEnd = [this](UIImageDragHandler*, TriggerBox* on) {
      drops.push_back(on ? on->Owner().name : "none");
    };
  }

  UIImageDragHandler& picture() { return The<UIImageDragHandler>("Picture"); }
  std::vector<std::string> drops;
};

TEST_F(PictureDrag, ThePictureFollowsTheFingerAndTellsWhichBoxItWasDroppedOn) {
  const RigidBody& body = The<RigidBody>("Picture");
  // The finger alone moves the picture, so the body must not answer to forces or gravity.
  EXPECT_TRUE(body.isKinematic);
  EXPECT_FALSE(body.useGravity);

  Pull(Vec2(-300, 0), Vec2(300, 10));
  // Picture begins as child 1 of three; the last place, 2, is drawn on top.
  EXPECT_EQ(Named("Picture").SiblingIndex(), 2) << "drawn over its siblings";
  EXPECT_NEAR(Named("Picture").LocalPosition().x, 300, 1);
  EXPECT_EQ(picture().onCollider.Get(), &The<TriggerBox>("Box"));
  Release();

  Pull(Vec2(300, 10), Vec2(0, -200));
  EXPECT_EQ(picture().onCollider.Get(), nullptr);
  Release();
  EXPECT_THAT(drops, testing::ElementsAre("Box", "none"));

  // With true the picture goes to its start at -300, whatever position is passed.
  picture().SetDraggingState(true, Vec3(0));
  EXPECT_EQ(Named("Picture").LocalPosition(), Vec3(-300, 0, 0)) << "back at its start";

  // With false it is placed at the given position, and both its trigger box and its dragging are
  // switched off.
  picture().SetDraggingState(false, Vec3(300, 0, 0));
  EXPECT_FALSE(The<TriggerBox>("Picture").IsEnabled());
  Pull(Vec2(300, 0), Vec2(0, 0));
  Release();
  EXPECT_EQ(Named("Picture").LocalPosition(), Vec3(300, 0, 0)) << "no longer draggable";
  // The pull on the locked picture has added no third drop.
  EXPECT_EQ(drops.size(), 2);
}

}  // namespace
}  // namespace tesslo
