/*
 * Runs a picture from its intro to its last word. Open binds the groups' events, resets the shared
 * flags and reads the row; Play waits for the intro, and FadeIn uncovers the animals. Once
 * isPlaying falls, OnUpdate takes taps and measures idle time, offering the hand in a tutorial and
 * a group's affordance otherwise. A tapped group raises isPlaying, speaks and reports back to
 * OnFinish, which calls the caller's action when enough groups have been counted.
 */
#include "games/scene/scene_stage_manager.h"

#include "content/bundles/resources.h"
#include "engine/anim/tween.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/input/collider.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "games/common/exercise_game.h"
#include "learning/sequence_manager.h"
#include "shell/global_state_data.h"
#include "shell/util/sound_shortcuts.h"
#include "shell/widgets/effects.h"

namespace tesslo {
namespace {

constexpr uint64_t kHintSeed = 255;
constexpr int kMusicSource = 0;
constexpr int kHintSource = 1;
constexpr int kAppearSource = 2;
constexpr float kHandShows = 2;
constexpr float kHandFades = 0.7f;

// The division comes first, giving ticks per millisecond, which scales the clock to the unit
// WholeSecondsBetween is given.
int64_t NowTicks() { return Clock::UnixMilliseconds() * (ScenePicture::kTicksPerSecond / 1000); }

}  // namespace

void SceneStageManager::OnCreate() {
  // The hints choose their groups in the same order each time the picture opens.
  Random::Seed(kHintSeed);
}

void SceneStageManager::Open(const MasterInfoTesslo2StemScene& row, Action onFinishExecise) {
  Scene3DObject::OnFinished.Add(this, &SceneStageManager::OnFinish);
  Scene3DObject::OnAction.Add(this, &SceneStageManager::ActionCheck);
  Scene3DObject::OnClick.Add(this, &SceneStageManager::OnClickObject);
  isTutorial = GlobalStateData::IsTutorial();
  // A stage that waited hidden is shown only below, so it finds its animals here.
  AnimalsObjest = Owner().FindChild("Animals");
  if (AnimalsObjest) AnimalsObjest->SetActive(false);
  OnFinishExecise = std::move(onFinishExecise);
  // The hand waits unseen, its animator running, until it is shown.
  if (hand) hand->Owner().SetActive(true);
  // Must come before InitData, which starts Play as a task: tasks end when their object is hidden.
  Owner().SetActive(true);
  Initialized();
  InitData(row);
  ResetIdle();
}

void SceneStageManager::Stop() {
  // Set first, so that a word cut short by the stop cannot finish the picture.
  isFinish = true;
  StopAllTasks();
  // Each group runs its word as a task of its own, which stopping the stage's tasks does not
  // reach.
  for (const Ref<Scene3DObject>& group : objects_3D) {
    if (group) group->StopAllTasks();
  }
}

void SceneStageManager::Initialized() {
  interactionCount = 0;
  // Starts raised, so that taps and hints stay out through the intro and the fade; FadeIn or the
  // tutorial hand lowers it.
  isPlaying = true;
  isFade = false;
  isFinish = false;
  FadeSprites.clear();
  if (fadeObject) {
    for (SpriteRenderer* sprite : fadeObject->AllBelow<SpriteRenderer>(Search::All)) {
      FadeSprites.emplace_back(sprite);
    }
  }
}

void SceneStageManager::InitData(const MasterInfoTesslo2StemScene& row) {
  SceneMid = row.Tesslo2StemSceneMid;
  ImagePath = row.Image;
  OutlineImagePath = row.Outlineimage;
  ResultText = row.ResultText;
  ResultAudioPath = row.ResultAudio;
  // The effect list is read by position: the sound of a first tap, of the animals appearing, and
  // of a hint.
  InteractionAlertSound = SoundAt(row.EffectAudio, 0, "EffectAudio");
  AppearEffectSound = SoundAt(row.EffectAudio, 1, "EffectAudio");
  AlarmAudio = SoundAt(row.EffectAudio, 2, "EffectAudio");
  BgSound = row.BgAudio;
  IntroSentence = row.IntroSentence;
  IntroSentenceAudio = row.IntroSentenceAudio;
  OutroSentence = row.OutroSentence;
  OutroSentenceAudio = row.OutroSentenceAudio;
  if (!BgPath.empty()) {
    const auto picture = Resources::Load<Sprite>(BgPath);
    if (!picture) Log::Error("the stage's picture {} is missing", BgPath);
    if (bgImage) bgImage->sprite = picture;
    if (fadebgImage) fadebgImage->sprite = picture;
  }
  for (size_t i = 0; i < objects_3D.size(); ++i) {
    Scene3DObject* group = objects_3D[i].Get();
    if (!group) continue;
    group->SetInteractionAudio(InteractionAlertSound);
    // A row with fewer words than groups leaves the last ones silent, as it says.
    if (i < ResultText.size()) group->SetText(ResultText[i]);
    if (i < ResultAudioPath.size()) group->SetResultAudio(ResultAudioPath[i]);
  }
  StartTask(Play());
}

Task SceneStageManager::Play() {
  const Completion<> introOver;
  SequenceManager::SetSequence(SequenceManager::CharacterIndex::wuzz, IntroSentence, OutroSentence,
                               IntroSentenceAudio, OutroSentenceAudio, introOver);
  co_await introOver;
  PlaySound(BgSound, true, kMusicSource);
  co_await FadeIn();
}

Task SceneStageManager::FadeIn() {
  isFade = true;
  if (AnimalsObjest) AnimalsObjest->SetActive(true);
  PlayOneShotSound(AppearEffectSound, kAppearSource);
  ResetIdle();
  float alpha = start;
  time = 0;
  // `time` runs in shares of animTime. With start 1, end 0 and animTime 2, half a second gives
  // time 0.25, alpha 0.75 and shadows at 0.25. The loop ends only once alpha is 0 or less, so
  // `end` must not lie above 0.
  while (alpha > 0) {
    time += Clock::Delta() / animTime;
    alpha = std::lerp(start, end, std::clamp(time, 0.0f, 1.0f));
    for (const Ref<SpriteRenderer>& sprite : FadeSprites) {
      if (sprite) sprite->color.a = alpha;
    }
    SetShadowAlpha(1 - alpha);
    // The last pass does not wait, so the cover is switched off in the same frame in which it
    // turns clear.
    if (alpha > 0) co_await NextFrame();
  }
  if (fadeObject) fadeObject->SetActive(false);
  isFade = false;
  // In a tutorial isPlaying stays raised here, and taps open only when the hand has finished.
  if (isTutorial) {
    handRoutine = StartTask(HandClickShow());
  } else {
    isPlaying = false;
  }
  ResetIdle();
}

Task SceneStageManager::HandClickShow() {
  if (objects_3D.empty()) {
    isPlaying = false;
    co_return;
  }
  // The upper bound of the draw is excluded, so the size itself is never an index; the empty list
  // was turned away above.
  Scene3DObject* group = objects_3D[Random::Int(0, static_cast<int>(objects_3D.size()))].Get();
  ResetIdle();
  if (hand && group && group->HandPos()) hand->Move(group->HandPos()->WorldPosition(), 0);
  // Held for the whole show, 2 + 0.7 seconds, so OnUpdate takes no tap and starts no second hand
  // meanwhile.
  isPlaying = true;
  // The tapping hand comes in with its "fadein" and stays until told to fade.
  if (hand) hand->SetCursor(Cursor::eCursorType::Touch, 0);
  co_await Seconds(kHandShows);
  if (handAnim) handAnim->SetTrigger("fadeout");
  co_await Seconds(kHandFades);
  if (hand) hand->SetCursor(Cursor::eCursorType::None, 0);
  ResetIdle();
  isPlaying = false;
}

void SceneStageManager::OnUpdate() {
  if (isFinish || AllSpoken() || isPlaying) return;
  const int64_t idle = checkNoInputElapsedTime();
  if (isTutorial) {
    // Idle time comes in whole seconds and the cast drops the fraction, so a duration of 5.5 acts
    // as 5.
    if (idle >= static_cast<int64_t>(HandClickDuration)) {
      handRoutine = StartTask(HandClickShow());
      ResetIdle();
    }
  } else if (idle >= static_cast<int64_t>(AffordanceDuration)) {
    ShowHint();
  }
  // Checked again because the hand started above may have raised it in this same frame.
  if (!isPlaying && Input::WasPressed()) TapAt(Input::PointerPosition());
}

void SceneStageManager::ShowHint() {
  const int count = static_cast<int>(objects_3D.size());
  const bool anyLeft = std::ranges::any_of(objects_3D, [](const Ref<Scene3DObject>& group) {
    return group && !group->IsInteractionComplete();
  });
  // Guards the redraw below, which would never end with no unfinished group, and also covers an
  // empty list.
  if (!anyLeft) return;
  int drawn = Random::Int(0, count);
  // With three groups of which 0 and 2 are complete, the draw repeats until it gives 1.
  while (!objects_3D[drawn] || objects_3D[drawn]->IsInteractionComplete()) {
    drawn = Random::Int(0, count);
  }
  PlayOneShotSound(AlarmAudio, kHintSource);
  // Remembered so that OnClickObject can end this hint, whichever group the child taps.
  currIdx = drawn;
  objects_3D[drawn]->AffordancePlay();
  ResetIdle();
}

void SceneStageManager::TapAt(Vec2 screenPoint) {
  const Camera* camera = Camera::Main();
  if (!camera) return;
  const auto hit = Collider::FirstHit(camera->ScreenRay(screenPoint));
  if (!hit) return;
  Object* touched = hit->object;
  // The collider may sit on the child "Char", while the group component is on its parent.
  if (touched->name == "Char" && touched->Parent()) touched = touched->Parent();
  auto* group = touched->Get<Scene3DObject>();
  if (!group || group->IsTouch()) return;
  group->PlayTouchAnimation();
  Scene3DObject::OnClick.Invoke();
  ResetIdle();
}

void SceneStageManager::OnFinish() {
  // The first finished word ends the tutorial: from here on, idle time brings hints in place of
  // the hand.
  isTutorial = false;
  // The count already rose at the tap, so isPlaying must be down too, or the picture could end
  // before its last word. isFinish is raised before the action, which keeps it from being called
  // twice.
  if (!isPlaying && AllSpoken() && !isFinish) {
    isFinish = true;
    if (OnFinishExecise) OnFinishExecise();
  }
  ResetIdle();
}

void SceneStageManager::LineUpForOutro(float seconds) {
  std::vector<Object*> groups;
  for (const Ref<Scene3DObject>& group : objects_3D) {
    if (!group) continue;
    if (Text* word = group->TextObject()) word->Owner().SetActive(false);
    groups.push_back(&group->Owner());
  }
  // Sorted from left to right, so the groups keep their order and do not cross on the way to their
  // places.
  std::ranges::sort(groups, {}, [](const Object* group) { return group->LocalPosition().x; });
  // An outroRow from -4 to 4 with three groups gives a gap of 8 / 2 = 4 and places at -4, 0 and 4;
  // a lone group stands in the middle, at 0.
  const float gap = groups.size() > 1 ? (outroRow.y - outroRow.x) / (groups.size() - 1) : 0;
  const float first = groups.size() > 1 ? outroRow.x : (outroRow.x + outroRow.y) / 2;
  // In one rank, as near as the nearest, so that none stands behind another.
  float nearest = std::numeric_limits<float>::max();
  for (const Object* group : groups) nearest = std::min(nearest, group->LocalPosition().z);
  for (size_t i = 0; i < groups.size(); ++i) {
    Object& group = *groups[i];
    const Vec3 from = group.LocalPosition();
    const Vec3 to(first + gap * static_cast<float>(i), from.y, nearest);
    const Vec3 fromScale = group.LocalScale();
    const Vec3 toScale = fromScale * outroScale;
    // The start and end values are captured by copy, since the tween goes on after this loop's
    // locals are gone; only the group is held by reference.
    Tweens::Run(group, seconds, [&group, from, to, fromScale, toScale](float progress) {
      group.SetLocalPosition(Lerp(from, to, progress));
      group.SetLocalScale(Lerp(fromScale, toScale, progress));
    });
  }
}

void SceneStageManager::OnClickObject() {
  if (currIdx >= 0 && currIdx < static_cast<int>(objects_3D.size()) && objects_3D[currIdx]) {
    objects_3D[currIdx]->AffordanceNone();
  }
}

void SceneStageManager::SetShadowAlpha(float value) {
  for (const Ref<Object>& shadow : shadows) {
    if (!shadow) continue;
    for (ShaderFloatAccessor* accessor : shadow->AllBelow<ShaderFloatAccessor>(Search::All)) {
      accessor->Set(value);
    }
  }
}

int64_t SceneStageManager::checkNoInputElapsedTime() const {
  return ScenePicture::WholeSecondsBetween(checkNoInputSeconds, NowTicks());
}

void SceneStageManager::ResetIdle() { checkNoInputSeconds = NowTicks(); }

// Compares counted first taps with the number of groups; an empty list is complete at once, which
// leaves OnUpdate idle.
bool SceneStageManager::AllSpoken() const {
  return interactionCount >= static_cast<int>(objects_3D.size());
}

}  // namespace tesslo
