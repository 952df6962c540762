/*
 * Feeds raw mouse, finger and key input through the queue and checks who hears of it: pointer
 * listeners, raycasters, colliders, trigger boxes and the list of tap targets. Most tests show a
 * small scene, attach listeners that write words into a shared list, step frames and compare that
 * list. Points are mostly offsets from the middle of the screen, which At turns into screen
 * pixels. Input takes effect only when frames are stepped.
 */
#include "engine/input/collider.h"
#include "engine/input/input_targets.h"
#include "engine/input/pointer_events.h"
#include "engine/input/pointer_router.h"
#include "engine/input/trigger_box.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_raycaster.h"
#include "tests/engine/input/pointer_test.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Adds a record of what was heard to the pointer helpers. Listeners capture this fixture, so they
// write into the same list whichever object they sit on.
class Routing : public PointerTest {
 protected:
  using Kind = Event<PointerEvent> PointerEvents::*;

  // Each pair names an event by pointer to member and the word to note for it, so "Card" with
  // "down" is recorded as "Card down".
  void Hear(const std::string& name, std::initializer_list<std::pair<Kind, const char*>> kinds) {
    PointerEvents& events = Named(name).Add<PointerEvents>();
    for (const auto& [kind, word] : kinds) {
      (events.*kind).Add([=, this](const PointerEvent& event) {
        heard.push_back(name + ' ' + word);
        last = event;
      });
    }
  }
  void HearTaps(const std::string& name) {
    Hear(name, {{&PointerEvents::onDown, "down"},
                {&PointerEvents::onUp, "up"},
                {&PointerEvents::onClick, "click"}});
  }
  // Empties the list as it returns it, so each expectation covers only what came since the last
  // call.
  std::vector<std::string> Heard() { return std::exchange(heard, {}); }
  // Keeps the order of the raycasts, front first.
  static std::vector<std::string> NamesAt(Vec2 point) {
    std::vector<std::string> names;
    for (const Hit& hit : Raycaster::HitsOfAll(At(point))) names.push_back(hit.object->name);
    return names;
  }

  std::vector<std::string> heard;
  // The event most recently heard, kept for tests that look at its position.
  PointerEvent last;
};

// All three boxes are centred. So (0, 0) lies on Face within Card, (40, 0) on Card beside Face,
// and (200, 0) on Table alone.
constexpr const char* kCard = R"(
  - name: Ui
    Canvas: {}
    children:
      - name: Table
        size: [600, 400]
        Image: {}
        children:
          - {name: Card, size: 100, Image: {}, children: [{name: Face, size: 50, Image: {}}]})";

TEST_F(Routing, ATapWithinOneFrameShowsBothEdgesWhereTheyHappened) {
  InputFeed::Finger(7, TouchPhase::Began, {10, 20});
  InputFeed::Finger(7, TouchPhase::Moved, {15, 20});
  InputFeed::Finger(7, TouchPhase::Ended, {30, 20});
  InputFeed::KeyDown("Escape");
  InputFeed::KeyUp("Escape");
  StepFrames();
  EXPECT_TRUE(Input::WasPressed() && Input::IsHeld());
  // The place of the press, though the finger has already moved and lifted in the queue; the end
  // waits for the next frame.
  EXPECT_EQ(Input::PointerPosition(), Vec2(10, 20));
  StepFrames();
  EXPECT_TRUE(Input::WasReleased() && !Input::WasPressed());
  // From (10, 20) to (30, 20), with the move in between included.
  EXPECT_EQ(Input::Touches().at(0).delta, Vec2(20, 0));
  StepFrames();
  EXPECT_THAT(Input::Touches(), IsEmpty());
  // Escape is read as the back key, and its press and release both show in this one frame.
  EXPECT_TRUE(Input::WasBackPressed() && Input::WasKeyReleased(kBackKey));
}

TEST_F(Routing, UpGoesToThePressedObjectAndOnlyAReleaseOnItClicks) {
  ShowScene(kCard);
  HearTaps("Card");
  // The pointer is over Face, which listens to nothing, so the press goes up to Card.
  Tap({0, 0});
  EXPECT_THAT(Heard(), ElementsAre("Card down", "Card up", "Card click"));
  // It leaves Face but ends on Card, which still counts as a release on the pressed object.
  Pull({0, 0}, {40, 0});
  Release();
  EXPECT_THAT(Heard(), ElementsAre("Card down", "Card up", "Card click"));
  // Ends on Table: Card gets its "up", but no click follows.
  Pull({0, 0}, {200, 0});
  Release();
  EXPECT_THAT(Heard(), ElementsAre("Card down", "Card up"));
  Press({0, 0});
  // A cancelled press still gets its "up", so nothing stays pressed, but it is no click.
  InputFeed::CancelAll();
  StepFrames();
  EXPECT_THAT(Heard(), ElementsAre("Card down", "Card up"));
}

TEST_F(Routing, AnAncestorsDragTakesThePressOverButAWobbleDoesNot) {
  ShowScene(kCard);
  HearTaps("Card");
  Hear("Table", {{&PointerEvents::onBeginDrag, "begin"}, {&PointerEvents::onEndDrag, "end"}});
  // Six pixels stay a tap although Table listens for drags.
  Pull({0, 0}, {6, 0});
  Release();
  EXPECT_THAT(Heard(), ElementsAre("Card down", "Card up", "Card click"));
  Pull({0, 0}, {30, 0});
  Release();
  // Card gets its "up" before Table's drag begins. The pointer is let go at 30, still within
  // Card's half size of 50, and yet there is no click.
  EXPECT_THAT(Heard(), ElementsAre("Card down", "Card up", "Table begin", "Table end"));
}

TEST_F(Routing, ASecondFingerCountsOnlyWithMultiTouch) {
  ShowScene(kCard);
  Hear("Card", {{&PointerEvents::onClick, "click"}});
  for (const bool multiTouch : {true, false}) {
    Input::SetMultiTouch(multiTouch);
    // The first finger rests on Table, so a click on Card can come only from the second.
    InputFeed::Finger(0, TouchPhase::Began, At({200, 0}));
    InputFeed::Finger(1, TouchPhase::Began, At({0, 0}));
    InputFeed::Finger(1, TouchPhase::Ended, At({0, 0}));
    InputFeed::Finger(0, TouchPhase::Ended, At({200, 0}));
    // A finger's press and release show in separate frames, so several are needed to work off the
    // queue.
    StepFrames(5);
    EXPECT_EQ(Heard().size(), multiTouch ? 1u : 0u);
  }
}

TEST_F(Routing, ASceneOnItsWayOutHearsNoPointerButWhatIsKeptStillDoes) {
  ShowScene(R"(
  - name: Ui
    Canvas: {}
    children:
      - {name: Card, size: 100, Image: {}, PointerEvents: {}}
  - name: Overlay
    Canvas: {}
    children:
      - {name: Badge, position: [300, 0], size: 100, Image: {}})");
  // Keeps Badge out of the scene change that Card is caught in.
  Named("Overlay").KeepAcrossScenes();
  HearTaps("Card");
  HearTaps("Badge");
  Press({0, 0});
  // The scene counts as leaving for as long as this object lives; it is reset further down.
  auto leaving = std::make_unique<Scenes::Leaving>();
  // Neither the finger that was down when the change was chosen nor a new one plays the card.
  Release();
  Tap({0, 0});
  Tap({300, 0});
  // Card has only the "down" from before the change. Its "up" and the new tap are withheld, while
  // Badge hears a full tap.
  EXPECT_THAT(Heard(), ElementsAre("Card down", "Badge down", "Badge up", "Badge click"));
  // A change that was stopped gives the scene back.
  leaving.reset();
  Tap({0, 0});
  EXPECT_THAT(Heard(), ElementsAre("Card down", "Card up", "Card click"));
  // A single load that has yet to land takes the scene away too, but not what is kept.
  AddScene("Next", "[]");
  Scenes::Load("Next");
  EXPECT_TRUE(Scenes::IsLeaving(Named("Card").OwnScene()));
  EXPECT_FALSE(Scenes::IsLeaving(Named("Badge").OwnScene()));
}

TEST_F(Routing, AnObjectMayDestroyItselfWhenPressed) {
  ShowScene(kCard);
  // Added ahead of the listener that notes the press, so the object is gone before anything is
  // written.
  Named("Card").Add<PointerEvents>().onDown.Add([](auto&) { Named("Card").Destroy(); });
  HearTaps("Card");
  HearTaps("Table");
  Pull({0, 0}, {30, 0});
  Release();
  // Table lies under the pointer at the release, but the press was not its own, so it hears
  // nothing either.
  EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(Routing, HitsComeFrontFirstAcrossCanvasesAndColliders) {
  // The camera stands at z = -10, which puts Ball 10 away, Board 12 and FarBox 15.
  ShowScene(R"(
    - {name: Eye, position: [0, 0, -10], Camera: {}, ColliderRaycaster: {}}
    - {name: FarBox, position: [0, 0, 5], BoxCollider: {}}
    - {name: Ball, SphereCollider: {}}
    - {name: Board, Canvas: {mode: Camera, planeDistance: 12}, Graphic: {}}
    - {name: Popup, Canvas: {order: 5}, Graphic: {}}
    - name: Ui
      Canvas: {}
      children:
        - {name: Raised, size: 9, Canvas: {overrideOrder: true, order: 9}, Image: {}}
        - {name: Back, size: 9, Image: {}, children: [{name: Child, size: 9, Image: {}}]}
        - {name: Padded, position: [20, 0], size: 9, Image: {hitPadding: 20}}
        - {name: Deaf, size: 9, Image: {raycastTarget: false}}
        - {name: Ghost, size: 9, Image: {}, CanvasGroup: {blocksRaycasts: false}}
        - {name: Off, size: 9, Image: {}, Canvas: {enabled: false}})");
  // Overlay canvases come first by order: 9, 5, then 0. Within one canvas, later siblings lie in
  // front of earlier ones and children in front of parents. Padded starts at x 15.5, and its
  // padding of 20 carries it over the middle. What the camera sees follows by distance. Deaf,
  // Ghost and Off must not appear.
  EXPECT_THAT(NamesAt({0, 0}),
              ElementsAre("Raised", "Popup", "Padded", "Child", "Back", "Ball", "Board", "FarBox"));
}

TEST_F(Routing, RaysFollowPoseLayerAndReach) {
  ShowScene(R"(
    - {name: Plank, layer: 4, position: [0, 0, 10], rotation: 90, scale: 2,
       BoxCollider: {size: [4, 1, 1]}}
    - {name: Ball, position: [0, 0, 5], scale: 2, SphereCollider: {}})");
  // The default ray starts at the origin and runs along +z, where it meets Ball first. The mask in
  // the next call leaves only layer 4, so the ray passes through Ball to Plank.
  const auto ball = Collider::FirstHit({});
  const auto plank = Collider::FirstHit({}, 1 << 4);
  if (!ball || !plank) FAIL() << "a ray misses what stands in its way";
  // Scale 2 makes the radius 1, so 5 - 1 = 4. Plank is 2 deep and gives 10 - 1 = 9.
  EXPECT_FLOAT_EQ(ball->distance, 4);
  EXPECT_FLOAT_EQ(plank->distance, 9);
  // Turned by 90 degrees, the plank's length of 8 stands upright and reaches y 4, while its half
  // width is only 1.
  EXPECT_TRUE(Collider::FirstHit({{0, 3.9f, 0}}));
  EXPECT_FALSE(Collider::FirstHit({{1.1f, 0, 0}}));
  // Ball is 4 away, beyond a reach of 3. The last ray starts behind both objects.
  EXPECT_FALSE(Collider::FirstHit({}, kAllLayers, 3));
  EXPECT_FALSE(Collider::FirstHit({{0, 0, 20}}));
}

TEST_F(Routing, APageInATextureIsReachedThroughAMappingRaycaster) {
  // Stands for a page drawn somewhere else on the screen, by moving each point 300 pixels to the
  // left.
  struct Shifted : CanvasRaycaster {
    std::optional<Vec2> FromScreen(Vec2 point) override { return point - Vec2(300, 0); }
  };
  // Gives listeners the point on the page in place of the point on the screen.
  struct Module : InputModule {
    void Rewrite(PointerEvent& event) override { event.position = event.hit.cameraPoint; }
  };
  ShowScene(kCard);
  // The plain raycaster has to go, or the first tap would reach Card directly.
  The<CanvasRaycaster>("Ui").Destroy();
  Named("Ui").Add<Shifted>();
  Named("Ui").Add<Module>();
  Hear("Card", {{&PointerEvents::onClick, "click"}});
  Tap({0, 0});
  // 310 on the screen is 10 on the page, which is on Card; the tap at 0 falls at -300.
  Tap({310, 0});
  EXPECT_THAT(Heard(), ElementsAre("Card click"));
  EXPECT_EQ(last.position, At({10, 0}));
}

TEST_F(Routing, TriggersReportEnterAndExitAlsoWhenTheOtherGoes) {
  struct Feeler : Component, TriggerListener {
    void OnTriggerEnter(TriggerBox& other) override { heard += '+' + other.Owner().name; }
    // The pointer is null when the other box was destroyed, noted as "?".
    void OnTriggerExit(TriggerBox* other) override { heard += other ? "-" : "?"; }
    std::string heard;
  };
  ShowScene(R"(
    - {name: Hand, position: [14, 14], size: 10, TriggerBox: {}}
    - {name: Gem, rotation: 45, TriggerBox: {size: 20}})");
  const Feeler& feeler = Named("Hand").Add<Feeler>();
  // The first two would overlap if the gem were not turned, or were taken by its bounds.
  for (const Vec2 place : {Vec2(14, 14), {13, 13}, {17, 0}, {16, 0}, {30, 0}, {0, 0}}) {
    Named("Hand").SetAnchoredPosition(place);
    StepFrames();
  }
  Named("Gem").Destroy();
  StepFrames();
  // Hand's near corner at (9, 9) lies 12.7 along the diagonal, outside the gem's 10. At x 17 its
  // edge is at 12, within the gem's tip at 14.1, so it enters; 16 adds nothing, 30 leaves, 0
  // enters again, and the last mark is the destruction.
  EXPECT_EQ(feeler.heard, "+Gem-+Gem?");
}

TEST_F(Routing, TargetsSayWhereATapReallyLands) {
  ShowScene(R"(
    - name: Ui
      Canvas: {}
      children:
        - {name: Peeking, size: 100, Image: {}, Button: {}}
        - {name: Buried, position: [0, 100], size: 40, Image: {}, Button: {}}
        - {name: Cover, position: [0, 100], size: 230, Image: {}}
        - {name: Locked, position: [300, 0], size: 40, Image: {}, Button: {interactable: false}})");
  const std::vector<InputTarget> targets = InputTargets::All();
  ASSERT_EQ(targets.size(), 3u);
  // The middle of the screen is (640, 360), less half the size. The rectangle is the whole button,
  // covered part included.
  EXPECT_EQ(targets[0].screenRect, (Rect{590, 310, 100, 100}));
  // Buried lies wholly under Cover, and Locked takes no input.
  EXPECT_FALSE(targets[1].tapPoint || targets[2].tapPoint);
  HearTaps("Peeking");
  // Cover reaches down to y -15 and hides the button's middle, so the point must lie in the strip
  // below.
  const std::optional<Vec2> tapPoint = targets[0].tapPoint;
  if (!tapPoint) FAIL() << "the peeking target takes no tap";
  // The point is in screen pixels, while Tap counts from the middle.
  Tap(*tapPoint - At({0, 0}));
  EXPECT_THAT(Heard(), testing::Contains("Peeking click"));
}

TEST_F(Routing, APointersMovementCountsWithinItsFrameAndReadsAsATenthOfAnAxisUnitAPixel) {
  InputFeed::MouseMove({100, 50});
  StepFrames();
  InputFeed::MouseMove({130, 50});
  InputFeed::MouseMove({140, 40});
  StepFrames();
  // Both moves of the frame are summed from where the last frame ended: (140, 40) - (100, 50).
  EXPECT_EQ(Input::PointerDelta(), Vec2(40, -10));
  EXPECT_EQ(Input::PointerAxis(), Vec2(4, -1));
  StepFrames();
  EXPECT_EQ(Input::PointerAxis(), Vec2(0));
  // A press elsewhere, by mouse or by finger, is a jump and no movement.
  Press({300, 300});
  EXPECT_EQ(Input::PointerDelta(), Vec2(0));
  Release();
  InputFeed::Finger(3, TouchPhase::Began, {500, 100});
  StepFrames();
  EXPECT_TRUE(Input::WasPressed());
  EXPECT_EQ(Input::PointerDelta(), Vec2(0));
  InputFeed::Finger(3, TouchPhase::Moved, {520, 100});
  StepFrames();
  EXPECT_EQ(Input::PointerDelta(), Vec2(20, 0));
}

}  // namespace
}  // namespace tesslo
