/*
 * Carries a tap from the animals' touch to the spoken word. PlayTouchAnimation fires the triggers,
 * counts the group on the stage and raises isPlaying; resultPlay waits, shows the caption and
 * speaks; WordFinish lowers isPlaying and tells the listeners. These stage flags are static and
 * shared by the groups, so a word in progress keeps the other groups from starting theirs. The
 * animators arrive later than the component, once TakeAnimators has found the loaders built.
 */
#include "games/scene/scene_3d_object.h"

#include "content/bundles/resources.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "games/scene/scene_stage_manager.h"
#include "games/scene/stem_scene_manager.h"
#include "learning/datacollection/common_data_collection_manager.h"
#include "shell/sound_manager.h"
#include "shell/util/sound_shortcuts.h"

namespace tesslo {
namespace {

using Stage = SceneStageManager;
using Records = CommonDataCollectionManager;

constexpr int kVoiceSource = 0;
constexpr int kEffectSource = 1;
constexpr char kAffordanceController[] = "AffordanceAnimator";
constexpr int kFramesToBuild = 10;

void SetOnAll(const std::vector<Ref<Animator>>& animators, const char* trigger) {
  for (const Ref<Animator>& animator : animators) {
    if (animator) animator->SetTrigger(trigger);
  }
}

}  // namespace

void Scene3DObject::Init() {
  isInteractionComplete = false;
  if (textObj) textObj->Owner().SetActive(false);
}

void Scene3DObject::OnEnable() {
  // Tasks end when the group is hidden, so a stage that is hidden and shown again takes them now.
  if (!isTaken) StartTask(TakeAnimators());
}

Task Scene3DObject::TakeAnimators() {
  // A loader whose template is missing never builds; the others do within a few frames.
  for (int frame = 0; frame < kFramesToBuild && !AllBuilt(); ++frame) co_await NextFrame();
  // Set only after the wait: a task cut short by hiding leaves it false, so the next OnEnable
  // starts over. No wait follows, so both lists are filled in one go.
  isTaken = true;
  const auto controller = Resources::Load<AnimatorController>(kAffordanceController);
  for (const Ref<CharacterLoader>& loader : chLoader) {
    if (!loader) continue;
    Animator& affordance =
        loader->Owner().Add<Animator>([&](Animator& added) { added.controller = controller; });
    animAffordanceList.emplace_back(&affordance);
    if (Animator* character = loader->CharacterAnimator()) animList.emplace_back(character);
  }
}

bool Scene3DObject::AllBuilt() const {
  return std::ranges::all_of(chLoader, [](const Ref<CharacterLoader>& loader) {
    // An empty slot counts as built, so it cannot hold up the others.
    return !loader || loader->CharacterAnimator();
  });
}

bool Scene3DObject::IsTouch() const {
  return std::ranges::any_of(animList, [](const Ref<Animator>& animator) {
    return animator && animator->GetBool("isTouch");
  });
}

void Scene3DObject::PlayTouchAnimation() {
  if (Stage::isFinish || Stage::isPlaying || Stage::isFade) return;
  SoundManager::Stop(kEffectSource);
  for (const Ref<Animator>& animator : animList) {
    if (animator && !animator->GetBool("isTouch")) animator->SetTrigger("touch");
  }
  float delay = fAfterWaitTime;
  // Counted at the tap, before the word is heard. isPlaying bars another tap until the word ends,
  // and by then isInteractionComplete is set, so repeat taps do not add to the count.
  if (!isInteractionComplete) {
    ++Stage::interactionCount;
    PlayOneShotSound(interactionSound, kEffectSource);
    delay = fWaitTime;
  }
  Stage::isPlaying = true;
  StartTask(resultPlay(delay));
}

Task Scene3DObject::resultPlay(float wait) {
  co_await Seconds(wait);
  // The caption and its record belong to the first word only; the collection and audio records
  // below are made on every tap.
  if (!isInteractionComplete) {
    isInteractionComplete = true;
    ShowCaption();
    Records::TextDisplayed(resultText);
  }
  SceneHelper::StemSceneCollection(resultText);
  Records::AudioPlayed(resultText);
  // The word is awaited on its own, so that no other sound can leave the picture waiting.
  co_await PlayOneShotSoundToEnd(resultAudioPath, kVoiceSource);
  WordFinish();
}

void Scene3DObject::ShowCaption() {
  if (!textObj) return;
  Object& caption = textObj->Owner();
  const Camera* camera = Camera::Main();
  // Without a camera, an anchor or a parent, the caption is still shown, just where it already
  // stands.
  if (textPos && camera && caption.Parent()) {
    const Vec2 screen(camera->WorldToScreen(textPos->WorldPosition()));
    if (const auto at = ScreenToLocal(*caption.Parent(), screen, CameraOf(*caption.Parent()))) {
      caption.SetLocalPosition(Vec3(*at, 0));
    }
  }
  caption.SetActive(true);
}

void Scene3DObject::WordFinish() {
  // Lowered before the event, because the stage's OnFinish ends the picture only when isPlaying is
  // false.
  Stage::isPlaying = false;
  OnFinished.Invoke();
}

void Scene3DObject::AffordancePlay() { SetOnAll(animAffordanceList, "Affordance"); }

void Scene3DObject::AffordanceNone() { SetOnAll(animAffordanceList, "AffordanceNone"); }

void Scene3DObject::AnimationStart() {
  // The exchange returns the old value, so the first call reads false and goes on, while later
  // ones read true and leave.
  if (std::exchange(firstTouch, true)) return;
  for (const Ref<Animator>& animator : animList) {
    if (animator) animator->SetBool("Play", true);
  }
}

void Scene3DObject::SetText(const std::string& text) {
  resultText = text;
  if (textObj) textObj->text = text;
}

void SceneObject::OnCreate() {
  Object* caption = Owner().FindChild("Text");
  textObj = caption ? caption->Get<Text>() : nullptr;
  if (caption) caption->SetActive(false);
}

}  // namespace tesslo
