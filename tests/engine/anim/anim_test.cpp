/*
 * Tweens and animators are run on a stepped clock, and the values they write to objects are
 * compared with ones worked out by hand. The tween tests cover sequences, killing and overlapping
 * punches; the animator tests build controllers from YAML and follow their triggers, layers, fades
 * and events. Changes take effect as time is stepped, so most checks come after a Step.
 */
#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "tests/engine/scene/probe.h"
#include "tests/support/log_capture.h"

namespace tesslo {
namespace {

using Anim = ProbeTest;

TEST(Ease, EveryEaseIsContinuousFromZeroToOne) {
  for (const EnumEntry& entry : EnumEntries(Ease{})) {
    const auto ease = static_cast<Ease>(entry.value);
    // Step jumps by design, so it cannot pass a test of small differences.
    if (ease == Ease::Step) continue;
    for (int i = 0; i < 1000; ++i) {
      EXPECT_NEAR(Eased(ease, i / 1000.0f), Eased(ease, (i + 1) / 1000.0f), 0.05) << entry.name;
    }
  }
  // 1 - (1 - 0.5)² = 0.75.
  EXPECT_FLOAT_EQ(Eased(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_GT(Eased(Ease::OutBack, 0.6f), 1);
}

TEST_F(Anim, ASequenceStartsEachStepFromWhereTheLastEnded) {
  Object& object = Object::Create("A");
  std::string trace;
  TweenSequence(object)
      .Then(Tweens::MoveLocal(object, {10, 0, 0}, 0.5f))
      .Alongside(Tweens::Scale(object, Vec3(2), 0.25f))
      .ThenCall([&] { trace += "call "; })
      .Then(Tweens::Jump(object, {20, 0, 0}, 4, 1, 1))
      .OnComplete([&] { trace += "done"; });
  Step(0.25);
  // Half of the 0.5 seconds has passed. The default ease gives 0.75 there, as OutQuad does, so x
  // is 7.5 of 10.
  EXPECT_NEAR(object.LocalPosition().x, 7.5, 1e-3);
  EXPECT_EQ(object.LocalScale(), Vec3(2));
  Step(0.75);
  // At 1 second the jump, begun at 0.5, is half-way: x is midway between 10 and 20, at the full
  // height of 4. Had it started from where the object stood when the sequence was built, x would
  // be 10.
  EXPECT_LT(glm::distance(object.LocalPosition(), Vec3(15, 4, 0)), 1e-3);
  EXPECT_EQ(trace, "call ");
  Step(0.5);
  EXPECT_EQ(object.LocalPosition(), Vec3(20, 0, 0));
  EXPECT_EQ(trace, "call done");
}

TEST_F(Anim, KilledAndOrphanedTweensRunNoCompletion) {
  const std::function<void(Object&)> endings[] = {Tweens::Kill, [](Object&) { Tweens::KillAll(); },
                                                  &Object::Destroy};
  for (const auto& end : endings) {
    Object& object = Object::Create("A");
    const Tween tween = Tweens::Scale(object, Vec3(2), 1).OnComplete([] { ADD_FAILURE(); });
    Step(0.5);
    end(object);
    // This runs past the tween's natural end, so a completion that was merely delayed would be
    // caught.
    Step(1);
    EXPECT_TRUE(tween.IsDone());
    // IsDone alone does not tell a finished tween from a killed one; the result does.
    EXPECT_FALSE(tween.Result());
  }
}

TEST_F(Anim, OverlappingAndKilledPunchesReturnToTheBase) {
  Object& object = Object::Create("A");
  object.SetLocalScale(Vec3(3));
  for (const bool kill : {false, true}) {
    for (int i = 0; i < 3; ++i) {
      Tweens::PunchScale(object, {Vec3(0.5f), 1});
      Step(0.1);
      // Each punch begins while the last is still running. If it took the current scale as its
      // base, the second would reach about 4 instead of 3.5.
      EXPECT_NEAR(object.LocalScale().x, 3.5, 1e-3);
    }
    // Whether cut short or left to finish, the scale must be back at exactly 3, with no drift from
    // the three overlaps.
    kill ? Tweens::Kill(object) : Step(1);
    EXPECT_EQ(object.LocalScale(), Vec3(3));
  }
}

TEST_F(Anim, AnAnimatorFollowsTriggersRaisesEventsAndReturnsToRest) {
  ShowScene(R"(
- name: Figure
  Probe: {}
  children: [{name: Arm, position: [5, 7], Probe: {}}]
  Animator:
    controller:
      parameters: {wave: Trigger, mood: Int}
      layers:
        - states:
            - {name: idle, transitions: {to: wave, when: [wave, mood > 1]}}
            - name: wave
              transitions: {to: idle}
              clip:
                tracks: [{path: Arm, property: position.y, relative: true, keys: [[0, 0], [1, 10]]}]
                events: [{time: 0, method: Note, text: up}, {time: 1, method: Note, text: down}]
        - name: eye
          weight: 0
          states:
            - name: blink
              clip: {tracks: {path: Arm, property: Probe.color.a, keys: [[0, 0]]}})");
  // Empties the trace of what the scene's start wrote, so that the last check sees only the clip's
  // events.
  Probe::TakeTrace();
  auto& animator = Named("Figure").Require<Animator>();
  animator.SetTrigger("wave");
  Step(0.5);
  // The transition needs both the trigger and mood above 1. The trigger is not used up by the
  // failed attempt: raising mood later is enough to start the wave.
  EXPECT_EQ(animator.CurrentState().name, "idle");

  animator.SetInteger("mood", 2);
  animator.SetLayerWeight(animator.LayerIndex("eye"), 0.25f);
  Step(0.5);
  // Half-way through the clip the relative track adds 5 to the arm's own 7.
  EXPECT_NEAR(Named("Arm").LocalPosition().y, 12, 1e-3);
  // The eye layer pulls alpha from 1 towards 0 with weight 0.25, leaving 0.75.
  EXPECT_EQ(ProbeOn("Arm").color, (Color{1, 1, 1, 0.75f}));
  Step(2);
  EXPECT_EQ(animator.CurrentState().name, "idle");
  // Idle has no clip, so the arm goes back to the pose it had before the wave, not the clip's last
  // key.
  EXPECT_EQ(Named("Arm").LocalPosition(), Vec3(5, 7, 0));
  EXPECT_EQ(Probe::TakeTrace(), "Figure.up Figure.down ");
}

TEST_F(Anim, AStateFadingIntoTheNextPlaysTwoClips) {
  ShowScene(R"(
- name: Figure
  Animator:
    controller:
      parameters: {go: Trigger}
      layers:
        - fromAnyState: [{to: second, when: go, blend: 0.5}]
          states:
            - {name: empty}
            - {name: first, clip: {loop: true, tracks: [{path: "", property: position.x, keys: [[0, 0], [1, 1]]}]}}
            - {name: second, clip: {loop: true, tracks: [{path: "", property: position.y, keys: [[0, 0], [1, 1]]}]}})");
  auto& animator = Named("Figure").Require<Animator>();
  EXPECT_EQ(animator.CurrentClipCount(), 0) << "a state without a clip";
  animator.Play("first");
  Step(0.1);
  EXPECT_EQ(animator.CurrentClipCount(), 1);
  animator.SetTrigger("go");
  Step(0.2);
  // 0.2 seconds into a blend of 0.5, both states still count. After another 0.5 the fade is over
  // and only the second remains.
  EXPECT_EQ(animator.CurrentClipCount(), 2);
  Step(0.5);
  EXPECT_EQ(animator.CurrentClipCount(), 1);
  EXPECT_EQ(animator.CurrentClipCount(3), 0) << "no such layer";
}

TEST_F(Anim, AStatePlayedInALayerStartsThereEvenWhenAnEarlierLayerHasOneOfThatName) {
  ShowScene(R"(
- name: Figure
  Animator:
    controller:
      layers:
        - states:
            - {name: rest}
            - {name: pulse, clip: {loop: true, tracks: [{path: "", property: position.x, keys: [[0, 0], [1, 10]]}]}}
        - states:
            - {name: rest}
            - {name: pulse, clip: {loop: true, tracks: [{path: "", property: position.y, keys: [[0, 0], [1, 10]]}]}})");
  auto& animator = Named("Figure").Require<Animator>();
  // The arguments are the state, the layer and the starting point as a fraction of the clip. Both
  // layers have a "pulse", so a search by name alone would start the wrong one.
  animator.PlayFrom("pulse", 1, 0.5f);
  Step(0.1);
  EXPECT_EQ(animator.CurrentState(0).name, "rest");
  EXPECT_EQ(animator.CurrentState(1).name, "pulse");
  // Begun half-way through its clip, and only the second layer's moves the figure.
  EXPECT_GT(Named("Figure").LocalPosition().y, 5);
  EXPECT_EQ(Named("Figure").LocalPosition().x, 0);
  const LogCapture log;
  // Only layers 0 and 1 exist, and a wrong one is logged rather than thrown.
  animator.PlayFrom("pulse", 2, 0);
  EXPECT_THAT(log.lines, testing::Contains(testing::HasSubstr("no state pulse in layer 2")));
}

TEST_F(Anim, MistakesInAControllerStopTheBuild) {
  // Each text is put into a single state named "a", so "to: a" is a valid target and the unknown
  // parameter is that case's only mistake.
  const std::pair<std::string, std::string> cases[] = {
      {"transitions: {to: gone}", "unknown state gone"},
      {"transitions: {to: a, when: jump}", "unknown parameter in jump"},
      {"clip: {tracks: {property: scale.w, keys: [[0, 1]]}}", "unknown property scale.w"},
      {"clip: {tracks: {property: size, keys: [[1, 1], [0, 1]]}}", "keys out of order"},
  };
  for (const auto& [state, message] : cases) {
    const std::string yaml = "AnimatorController: {layers: {states: {name: a, " + state + "}}}";
    // The error comes when the asset is added, before any animator uses it.
    EXPECT_THAT([&] { AddDataAsset("Bad", yaml); },
                testing::ThrowsMessage<SourceError>(testing::HasSubstr(message)));
  }
}

}  // namespace
}  // namespace tesslo
