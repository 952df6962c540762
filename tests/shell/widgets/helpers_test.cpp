/*
 * Helper components are driven here by simulated time and mouse input: animation state behaviours,
 * clip events, taps on colliders, text labels and points along a curve. Most tests show a scene,
 * step frames or seconds, and read the effect from animator parameters or from a listener that
 * keeps what it was sent. The figure scene is shared by the animation tests, so changing its clip
 * lengths, frame numbers or child order changes the times and places they expect.
 */
#include "engine/anim/animator.h"
#include "engine/core/register_classes.h"
#include "engine/input/input_feed.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "shell/config_player_prefs.h"
#include "shell/global_state_data.h"
#include "shell/ui_text_displayer.h"
#include "shell/util/engine_extension.h"
#include "shell/widgets/clip_events.h"
#include "shell/widgets/curve_path.h"
#include "shell/widgets/state_behaviours.h"
#include "shell/widgets/touch_and_labels.h"
#include "tests/shell/shell_test.h"

namespace tesslo {
namespace {

using testing::ElementsAre;

/// Hears the calls by name that the helpers make.
class Listener : public Component {
 public:
  // Empty text is kept as "(nothing)", so that a call without a value is easy to see in the list.
  void Hear(const std::string& text) { heard.push_back(text.empty() ? "(nothing)" : text); }
  std::vector<std::string> heard;
  TESSLO_DESCRIBE(Listener, (Component), Hear)
};

class Helpers : public ShellTest {
 protected:
  // The scene text names Listener, so the class has to be registered before any scene is shown.
  Helpers() { RegisterClasses<Listener>(); }
};

// The clip of rest loops every second, and touched returns to rest after half a second. The Star
// under Arm comes before the Star that is a direct child, which lets the clip events show which of
// the two they pick.
constexpr const char* kFigure = R"(
- name: Ear
  Listener: {}
- name: Figure
  Animator:
    controller:
      parameters: {go: Trigger, mood: Int, left: Int, hop: Int, isTouch: Bool, Play: Bool}
      layers:
        - name: body
          states:
            - name: rest
              clip: {loop: true, length: 1}
              transitions: [{to: touched, when: go}]
              behaviours:
                - {class: CallIntParameter, targetState: OnStateExit, parameterName: left, value: 7}
                - {class: RandomParameters, parameterName: mood, maxValue: 3}
            - name: touched
              clip: {length: 0.5}
              transitions: [{to: rest}]
              behaviours:
                - {class: touchAniStateValue}
                - {class: MoveRandomly, parameterName: hop, maxValue: 3, minWaitingTime: 0.1, maxWaitingTime: 0.1}
                - {class: CallSendMessage, gameObjectName: Ear, methodName: Hear, valueName: touched, waitingTime: 0.2}
                - {class: CallSendMessage, gameObjectName: Ear, methodName: Hear}
  AnimationClipEventController:
    clipName: rest
    animationEventDatas: [{frame: 15, evnetObject: Show}, {frame: 21, evnetObject: Hide}]
  children:
    - {name: Show, ActiveAnimationClipEvent: {objectNames: [Star], isEnable: true}}
    - {name: Hide, ActiveAnimationClipEvent: {objectNames: [Star], isEnable: false}}
    - name: Arm
      children:
        - {name: Star, active: false}
    - {name: Star, active: false}
)";

TEST_F(Helpers, StateBehavioursActOnTheirOwnStateEvent) {
  ShowScene(kFigure);
  auto& animator = Named("Figure").Require<Animator>();
  EXPECT_EQ(animator.GetInteger("left"), 0) << "entering leaves an exit behaviour alone";
  EXPECT_LT(animator.GetInteger("mood"), 3);
  animator.SetTrigger("go");
  // The trigger leaves rest, which sets left to 7 on the way out, and enters touched, which sets
  // isTouch. The message without a waiting time arrives at once.
  StepFrames(2);
  EXPECT_EQ(animator.GetInteger("left"), 7);
  EXPECT_TRUE(animator.GetBool("isTouch"));
  EXPECT_THAT(Named("Ear").Require<Listener>().heard, ElementsAre("(nothing)"));
  // The other message waits 0.2 seconds, so 0.3 is enough for it to arrive while touched is still
  // playing.
  Step(0.3);
  EXPECT_THAT(Named("Ear").Require<Listener>().heard, ElementsAre("(nothing)", "touched"));
  EXPECT_LE(animator.GetInteger("hop"), 3);
  EXPECT_EQ(Scenes::FindAll<CoroutineCaller>().size(), 1u) << "the waits share one host";
  // More than 0.7 seconds have now passed since the trigger, beyond the half second of touched, so
  // its exit has run.
  Step(0.4);
  EXPECT_FALSE(animator.GetBool("isTouch"));
  EXPECT_TRUE(animator.GetBool("Play"));
}

TEST_F(Helpers, RandomParametersStayInTheirRanges) {
  ShowScene(kFigure);
  auto& animator = Named("Figure").Require<Animator>();
  std::set<int> moods;
  RandomParameters random;
  random.parameterName = "mood";
  random.maxValue = 3;
  // The upper bound is left out, so a maximum of 3 gives 0, 1 or 2. With even draws, the chance
  // that 200 of them miss one of the values is far too small to matter.
  for (int i = 0; i < 200; ++i) {
    random.Apply(animator, {}, 0);
    moods.insert(animator.GetInteger("mood"));
  }
  EXPECT_THAT(moods, ElementsAre(0, 1, 2));
}

TEST_F(Helpers, ClipEventsFireAtTheirFramesAndSwitchTheFirstMatch) {
  ShowScene(kFigure);
  // Two objects are called Star, so this one is reached through its parent.
  Object& deep = *Named("Arm").FindChild("Star");
  // The three steps stop at 0.45, 0.55 and 0.75 seconds. Frame 15 falls at 0.5 and frame 21 at
  // 0.7, so each event lies between two checks.
  Step(0.45);
  EXPECT_FALSE(deep.IsActive());
  Step(0.1);
  EXPECT_TRUE(deep.IsActive()) << "frame 15 of 30 a second is half a second in";
  EXPECT_FALSE(Named("Figure").Child(3).IsActive()) << "only the first star found";
  Step(0.2);
  EXPECT_FALSE(deep.IsActive());

  auto& controller = Named("Figure").Require<AnimationClipEventController>();
  // A missing object and a component of the wrong type each log their own error, and neither may
  // stop the test.
  controller.CallBackAnimationClipEvent(nullptr);
  controller.CallBackAnimationClipEvent(&Named("Ear").Require<Listener>());
  EXPECT_THAT(TakeErrors(),
              ElementsAre("objectReferenceParameter is null", "CommonAnimationClipEvent is null"));
}

TEST_F(Helpers, AnEventPlacedFromCodeReachesItsReceiver) {
  ShowScene(kFigure);
  Object& figure = Named("Figure");
  figure.Add<AnimationEventController>([](AnimationEventController& receiver) {
    receiver.gameObjectName = "Ear";
    receiver.methodName = "Hear";
    receiver.valueName = "from code";
  });
  // The event lies at 0.1 seconds of the clip, so a step of 0.2 passes it once.
  AddAnimationEvent(figure.Require<Animator>(), "rest", 0.1f);
  Step(0.2);
  EXPECT_THAT(Named("Ear").Require<Listener>().heard, ElementsAre("from code"));
  ClearAnimationEvent(figure.Require<Animator>(), "rest");
  // A full second takes the looping clip past 0.1 again, so an event that had not been cleared
  // would be heard twice.
  Step(1);
  EXPECT_THAT(Named("Ear").Require<Listener>().heard, ElementsAre("from code"));
}

TEST_F(Helpers, ATapReachesOnlyItsOwnColliderAndOnlyNearby) {
  ShowScene(R"(
- {name: Eye, position: [0, 0, -10], Camera: {orthographicSize: 5}}
- {name: Near, position: [-2, 0, 0], BoxCollider: {size: [1, 1, 1]}, TouchEventSender: {cameraForRaycast: Eye}}
- {name: Far, position: [2, 0, 200], BoxCollider: {size: [1, 1, 1]}, TouchEventSender: {cameraForRaycast: Eye}}
)");
  int near = 0;
  int far = 0;
  Named("Near").Require<TouchEventSender>().onClick.Add(&Named("Near"), [&] { ++near; });
  Named("Far").Require<TouchEventSender>().onClick.Add(&Named("Far"), [&] { ++far; });
  const Camera& eye = Named("Eye").Require<Camera>();
  // Near and Far lie equally far to either side of the centre, so it is distance that tells them
  // apart: Far is about 210 units from the camera. The third point touches neither.
  for (const Vec3 point : {Vec3(-2, 0, 0), Vec3(2, 0, 200), Vec3(0, 3, 0)}) {
    InputFeed::MouseMove(WorldToScreen(point, &eye));
    // Press and release are given a frame each, so that the sender can see both halves of the
    // click.
    InputFeed::MouseDown();
    StepFrames(1);
    InputFeed::MouseUp();
    StepFrames(1);
  }
  EXPECT_EQ(near, 1);
  EXPECT_EQ(far, 0) << "beyond 100 units";
}

TEST_F(Helpers, ATapReachesAColliderThroughThePictureOfItsCamera) {
  AddDataAsset("Film", "RenderTexture: {width: 200, height: 100}");
  ShowScene(R"(
- {name: Eye, position: [0, 0, -10], Camera: {orthographicSize: 5, targetTexture: Film}}
- {name: Ball, position: [-2, 0, 0], SphereCollider: {radius: 0.5}, TouchEventSender: {cameraForRaycast: Eye}}
- {name: Ui, Canvas: {}, children: [{name: Picture, position: [200, 100], size: [400, 200], RawImage: {texture: Film}}]}
)");
  int touches = 0;
  Named("Ball").Require<TouchEventSender>().onClick.Add(&Named("Ball"), [&] { ++touches; });
  const std::optional<Rect> shown = ScreenRectOf(Named("Picture"));
  // FAIL leaves the test here, so the value below is read only when there is one.
  if (!shown) FAIL() << "the picture is not on the screen";
  const Rect picture = *shown;
  // The ball is at (80, 50) of the camera's 200 by 100 pixels; beside the picture is nothing.
  for (const Vec2 point : {picture.At({0.4f, 0.5f}), picture.At({0.6f, 0.5f}), Vec2(5, 5)}) {
    InputFeed::MouseMove(point);
    InputFeed::MouseDown();
    StepFrames(1);
    InputFeed::MouseUp();
    StepFrames(1);
  }
  EXPECT_EQ(touches, 1);
}

TEST_F(Helpers, LabelsShowTheirKeyAndTheVersion) {
  ShowScene(R"(
- {name: Keyless, Text: {}, UITextDisplayer: {}}
- {name: Version, Text: {}, VersionTextCheck: {}}
)");
  EXPECT_THAT(TakeErrors(), testing::Contains("You didn't set uiTextKey in Keyless gameObject!"));
  // Without a build number the text still ends in a space; the number set below follows it in
  // brackets.
  EXPECT_EQ(Named("Version").Require<Text>().text,
            "Wuzzamo " + CommonGlobalStateData::version + " ");
  ConfigPlayerPrefs::setString(CONFIGIDX::JENKINS_BUILD_NUMBER, "45");
  EXPECT_EQ(VersionTextCheck::VersionText(), "Wuzzamo " + CommonGlobalStateData::version + " (45)");
}

TEST(CurvePath, PointsLieEvenlyFromTheStartAndTheEndOnlyWhereTheSpacingFalls) {
  using namespace VeskCurveEditor;
  // Control points at even thirds make x = 3t, so the expected places can be read off directly.
  const Path straight{.points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}};
  const std::vector<Vec3> points = straight.CalculateEvenlySpacedPoints(1);
  ASSERT_EQ(points.size(), 4u);
  for (size_t i = 0; i < points.size(); ++i) EXPECT_NEAR(points[i].x, static_cast<float>(i), 1e-3);
  // The points are 0, 0.8, 1.6 and 2.4; the next would be 3.2, past the end, and the end itself is
  // not added.
  EXPECT_EQ(straight.CalculateEvenlySpacedPoints(0.8f).size(), 4u) << "3 is not a multiple of 0.8";
  // A spacing of zero would never move forward, so only the start is given.
  EXPECT_EQ(straight.CalculateEvenlySpacedPoints(0).size(), 1u);
  // A parameter of 2 is held to 1, which is the last point.
  EXPECT_EQ(Bezier::EvaluateCubic({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, 2), Vec3(3, 0, 0));
  const Path closed{.points = {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}, {2, -1, 0}, {1, -1, 0}},
                    .isClosed = true};
  // Six points make two closed segments. The second starts at point 3, and its fourth point has
  // index 6, which wraps around to 0.
  EXPECT_EQ(closed.GetPointsInSegment(1)[3], Vec3(0, 0, 0));
}

}  // namespace
}  // namespace tesslo
