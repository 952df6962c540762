/*
 * Runs one drag puzzle from its opening to the last drop. The quest gathers places and parts from
 * its subtree, sends each place gliding to the part of its number, then shows the parts and opens
 * them to touch. Each part polls the pointer itself: a press picks it up, holding carries it, and
 * a release judges the hits beneath. A right drop calls the place's onCorrect, which shows the
 * place and tells the manager. Beside this the quest's timer starts the hand or a wiggle, and each
 * pickup sets it back to zero.
 */
#include "games/construction/construction_quest.h"

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "games/common/exercise_game.h"
#include "games/construction/construction_manager.h"
#include "games/construction/construction_records.h"
#include "shell/sound_manager.h"

namespace tesslo::Construction {
namespace {

using Sound = ConstructionManager::SoundEffect;

// A share per second, not a speed: a frame of 1/60 s covers 3/60, or 5%, of what is left, so the
// glide slows as it nears.
constexpr float kGlideRate = 3;
// A blend that covers a share of the rest may never land exactly, so this distance ends both the
// glide and the flight home.
constexpr float kArrived = 0.01f;
constexpr float kHomeRate = 20;
constexpr float kHomeTurnRate = 10;
constexpr float kOpeningWait = 2;
constexpr float kPartsAppear = 1;
constexpr float kHintEvery = 5;
/// The first hand comes two seconds after the tutorial begins.
constexpr float kTutorialHeadStart = 3;
constexpr float kHandSpeed = 3;
/// Speech and effects; the keyword waits until it is quiet.
constexpr int kVoiceSource = 0;

// May be null, so callers test it; PrepareTutorial leans on the test that OnStart has made.
ConstructionManager* Manager() { return ConstructionManager::instance.Get(); }

// Writes white along with the alpha, so a tint on the sprite would be lost.
void SetAlpha(SpriteRenderer* sprite, float alpha) {
  if (sprite) sprite->color = Color(1, 1, 1, alpha);
}

}  // namespace

std::vector<RayHit> HitsUnderPointer() {
  const Camera* camera = Camera::Main();
  if (!camera) return {};
  const std::optional<Vec2> point = ScreenToCamera(*camera, Input::PointerPosition());
  if (!point) return {};
  return Collider::AllHits(camera->ScreenRay(*point), camera->cullingMask, camera->farPlane);
}

// A place.

void ConstructionAnswer::OnCreate() {
  spriteRender = Owner().FindBelow<SpriteRenderer>(Search::All);
  originPosition = Owner().WorldPosition();
  const std::optional<int> number = NumberInName(Owner().name);
  if (!number) Log::Warning("Pz check answer's name in engine: {}", Owner().Path());
  answerIndex = number.value_or(0);
  // Drop reaches CorrectAnswer through this public action. The lambda holds `this`, so a copy must
  // not outlive the component.
  onCorrect = [this] { CorrectAnswer(); };
}

void ConstructionAnswer::GoToSamplePosition(Vec3 target, Action onComplete) {
  samplePosition = target;
  // Cleared before the task starts: the place refuses drops from here until GoOriginPosition.
  isHome = false;
  StartTask(Glide(std::move(onComplete)));
}

// Way and opacity shrink by the same factor. At 5% a frame, about 36% of both is left after 20
// frames.
Task ConstructionAnswer::Glide(Action onComplete) {
  float alpha = 1;
  while (glm::distance(Owner().WorldPosition(), samplePosition) > kArrived) {
    const float factor = Clock::Delta() * kGlideRate;
    Owner().SetWorldPosition(Lerp(Owner().WorldPosition(), samplePosition, factor));
    alpha = Lerp(alpha, 0.0f, factor);
    SetAlpha(spriteRender.Get(), alpha);
    co_await NextFrame();
  }
  // Hidden before the jump home, so that the jump is not seen.
  ShowAnswer(false);
  GoOriginPosition();
  if (onComplete) onComplete();
}

void ConstructionAnswer::GoOriginPosition() {
  Owner().SetWorldPosition(originPosition);
  isHome = true;
}

// Only the opacity changes. The collider is left alone, so a hidden place can still be hit by a
// drop.
void ConstructionAnswer::ShowAnswer(bool show) { SetAlpha(spriteRender.Get(), show ? 1 : 0); }

void ConstructionAnswer::CorrectAnswer() {
  ShowAnswer(true);
  if (auto* quest = Owner().FindAbove<ConstructionQuest>()) quest->PlayCorrectEffects(answerIndex);
  if (ConstructionManager* manager = Manager()) manager->FinishConstruction();
}

// A part.

Object& ConstructionSample::PartObject() const {
  // This component sits on the "image" child, while the numbered parent is what moves and scales.
  // The rotation alone is applied to the child.
  Object* part = Owner().Parent();
  return part ? *part : Owner();
}

void ConstructionSample::OnCreate() {
  spriteRen = Owner().FindBelow<SpriteRenderer>(Search::All);
  Object& part = PartObject();
  animator = part.Get<Animator>();
  const std::optional<int> number = NumberInName(part.name);
  if (!number) Log::Error("A construction part needs a number for its name: {}", part.Path());
  answerIndex = number.value_or(0);
  ShowSprite(false);
  originPos = Vec2(part.LocalPosition());
  originRot = Owner().LocalRotation();
  originScale = part.LocalScale();
  // The depth is kept because a pointer has only x and y; Follow needs it to turn a screen point
  // back into a world point at the part's own distance.
  if (const Camera* camera = Camera::Main()) zCoord = camera->WorldToScreen(part.WorldPosition()).z;
}

void ConstructionSample::ShowSprite(bool show) {
  if (!animator) return;
  // The opposite trigger is cleared first, so that one still waiting cannot fire later and undo
  // this request.
  animator->ResetTrigger(show ? "hidden" : "show");
  animator->SetTrigger(show ? "show" : "hidden");
}

void ConstructionSample::StartAffordance() {
  if (animator) animator->SetTrigger("affordance");
}

void ConstructionSample::OnUpdate() {
  if (Input::WasPressed()) {
    const std::vector<RayHit> hits = HitsUnderPointer();
    // Only the nearest hit counts, so of two overlapping parts just the front one is picked.
    if (!hits.empty() && hits.front().object == &Owner()) {
      PickUp();
      // PickUp may refuse, and isClick then stays false; copying it keeps a refused press from
      // starting a drag.
      isClicked = isClick;
    }
  }
  // A press and its release may land in one frame, or in two with nothing held between: every
  // release ends the pick, so that the part never follows a later press.
  if (Input::WasReleased()) {
    if (isClicked) Drop();
    isClicked = isDrag = false;
  } else if (Input::IsHeld() && isClicked) {
    Follow();
    isDrag = true;
  }
}

void ConstructionSample::PickUp() {
  ConstructionManager* manager = Manager();
  if (!manager || !manager->CanClick() || isSubmitted) return;
  ConstructionQuest* quest = manager->Quest();
  // The first pickup ends the tutorial: SetNextTimeState stops the hand and moves on to the
  // wiggles.
  if (manager->IsTutorial()) {
    manager->SetTutorial(false);
    if (quest) quest->SetNextTimeState();
  }
  if (quest) quest->ResetTimer();
  manager->PlayEffectSound(Sound::PickPart);
  // A part may be caught on its way home. The flight must stop first, or it would pull against the
  // finger; the home pose is safe to return to because OnCreate stored it.
  returning.Stop();
  Owner().SetLocalRotation(Quat(1, 0, 0, 0));
  PartObject().SetLocalScale(Vec3(1));
  if (LineDataCollection* sampler = manager->Sampler()) sampler->StartDataCollection();
  isClick = true;
}

void ConstructionSample::Follow() {
  if (!isClick) return;
  const Camera* camera = Camera::Main();
  if (!camera) return;
  const std::optional<Vec2> point = ScreenToCamera(*camera, Input::PointerPosition());
  if (point) PartObject().SetWorldPosition(camera->ScreenToWorld(Vec3(*point, zCoord)));
}

DropResult ConstructionSample::IsCorrectAnswer(std::span<const RayHit> hits) const {
  DropResult result;
  // All hits are searched, so overlapping places do not spoil a right drop: part 2 over places 1
  // and 2 sets onAnyPlace at the first and is correct at the second. The part's own hit is
  // skipped, as it is no place.
  for (const RayHit& hit : hits) {
    auto* place = hit.object->Get<ConstructionAnswer>();
    if (!place || !place->IsActive() || !place->IsHome()) continue;
    result.onAnyPlace = true;
    if (!result.place && place->AnswerIndex() == answerIndex) {
      result.place = place;
      result.isCorrect = true;
    }
  }
  return result;
}

void ConstructionSample::Drop() {
  if (!isClick) return;
  isClick = false;
  ConstructionManager* manager = Manager();
  LineDataCollection* sampler = manager ? manager->Sampler() : nullptr;
  std::vector<PosData> line = sampler ? sampler->GetLineData() : std::vector<PosData>{};
  const DropResult drop = IsCorrectAnswer(HitsUnderPointer());
  if (drop.isCorrect) {
    // Marked and taken out of the ray's way at once, so the part cannot be picked again and hints
    // pass it over.
    isSubmitted = true;
    if (auto* collider = Owner().Get<Collider>()) collider->SetEnabled(false);
    if (drop.place->onCorrect) drop.place->onCorrect();
    ShowSprite(false);
    if (manager) manager->PlayEffectSound(Sound::Success);
    ConstructionHelper::ConstructionDataCollection(true, std::move(line));
    return;
  }
  GoOriginPosition();
  // A drop beside every place just flies home, with no sound and no record.
  if (!drop.onAnyPlace) return;
  if (manager) manager->PlayEffectSound(Sound::Fail);
  ConstructionHelper::ConstructionDataCollection(false, std::move(line));
}

void ConstructionSample::GoOriginPosition(Action onComplete) {
  returning.Stop();
  returning = StartTask(ReturnHome(std::move(onComplete)));
}

Task ConstructionSample::ReturnHome(Action onComplete) {
  const Vec3 home(originPos, 0);
  while (glm::distance(PartObject().LocalPosition(), home) > kArrived) {
    const float delta = Clock::Delta();
    Object& part = PartObject();
    part.SetLocalPosition(Lerp(part.LocalPosition(), home, delta * kHomeRate));
    // Clamped because a frame longer than 0.1 s gives a factor above 1, which would turn the part
    // past its rest pose.
    Owner().SetLocalRotation(
        Slerp(Owner().LocalRotation(), originRot, Clamp01(delta * kHomeTurnRate)));
    part.SetLocalScale(Lerp(part.LocalScale(), originScale, delta * kHomeTurnRate));
    co_await NextFrame();
  }
  if (onComplete) onComplete();
}

// The tutorial hand.

ConstructionTutorial::ConstructionTutorial(Vec3 startWorld, Vec3 endWorld, Ref<Object> handObject,
                                           float speed)
    : hand(std::move(handObject)), moveSpeed(speed) {
  // The ends are fixed in screen pixels once, so later camera moves do not shift them. Without a
  // camera both stay zero and the slide ends at once.
  if (const Camera* camera = Camera::Main()) {
    startPos = Vec2(camera->WorldToScreen(startWorld));
    endPos = Vec2(camera->WorldToScreen(endWorld));
  }
  ShowHand(false);
}

void ConstructionTutorial::ShowHand(bool show) {
  if (!hand) {
    Log::Warning("No hand object in tutorial pz add");
    return;
  }
  if (!hand->IsActive()) hand->SetActive(true);
  if (auto* image = hand->FindBelow<Image>(Search::All)) image->SetEnabled(show);
}

void ConstructionTutorial::PlaceHand(Vec2 screenPoint) {
  Object* parent = hand ? hand->Parent() : nullptr;
  if (!parent) return;
  const std::optional<Vec2> local = ScreenToLocal(*parent, screenPoint, CameraOf(*hand));
  if (local) hand->SetLocalPosition(Vec3(*local, hand->LocalPosition().z));
}

Task ConstructionTutorial::ShowTutorial(Action onFinish) {
  if (!hand) {
    Log::Warning("No hand object in tutorial pz add");
    co_return;
  }
  ShowHand(true);
  Vec2 at = startPos;
  PlaceHand(at);
  // Progress is kept in screen pixels, apart from the hand's local position. At 5% a frame, 1000
  // pixels shrink to the minimum in about 135 frames, a little over two seconds.
  while (glm::distance(at, endPos) > minimumDistance) {
    co_await NextFrame();
    // The hand may have been destroyed during the wait, so it is tested again each frame.
    if (!hand) co_return;
    at = Lerp(at, endPos, moveSpeed * Clock::Delta());
    PlaceHand(at);
  }
  ShowHand(false);
  if (onFinish) onFinish();
}

// The quest.

void ConstructionQuest::OnCreate() { FindPieces(); }

// The lists keep the order of the walk, and Opening looks up parts by number, so the parts must
// lie in the order of their numbers.
void ConstructionQuest::FindPieces() {
  for (Object* object : Owner().Subtree(Search::All)) {
    object->SetActive(true);
    const Object* parent = object->Parent();
    if (object->name == "Quest" && !quest) quest = object;
    if (parent && parent->name == "Answers") {
      if (auto* place = object->Get<ConstructionAnswer>()) answers.emplace_back(place);
    }
    if (object->name == "image") {
      if (auto* part = object->Get<ConstructionSample>()) samples.emplace_back(part);
    }
  }
}

void ConstructionQuest::OnStart() {
  ShowAllAnswer(true);
  ConstructionManager* manager = Manager();
  if (manager && manager->IsTutorial()) PrepareTutorial();
  StartTask(Opening());
}

void ConstructionQuest::PrepareTutorial() {
  // The a-th part goes to the a-th place; a quest with fewer parts than places is a mistake of its
  // own, and the hand then shows one of the pairs that there are.
  const int pairs = static_cast<int>(std::min(answers.size(), samples.size()));
  if (pairs == 0) return;
  const int a = Random::Int(0, pairs);
  tutorial = std::make_unique<ConstructionTutorial>(
      samples[a]->Owner().WorldPosition(), answers[a]->Owner().WorldPosition(),
      Ref<Object>(Manager()->HandParent()), kHandSpeed);
  // The timer stands still during the intro, so this value lasts until the tutorial state begins.
  fTime = kTutorialHeadStart;
}

Task ConstructionQuest::Opening() {
  co_await Seconds(kOpeningWait);
  if (ConstructionManager* manager = Manager()) manager->PlayEffectSound(Sound::SeparatePart);
  for (const Ref<ConstructionAnswer>& place : answers) {
    const int n = NumberInName(place->Owner().name).value_or(0);
    // Place "3" takes samples[2]. A place without a number asks for entry -1, hence the test
    // before use.
    const Ref<ConstructionSample>* part =
        EntryAt<Ref<ConstructionSample>>(samples, n - 1, "samples");
    if (part && *part) place->GoToSamplePosition((*part)->Owner().WorldPosition(), {});
  }
  // The glides are not awaited. A place still farther off than kArrived takes no drops yet, even
  // though its part can already be picked up.
  co_await Seconds(kPartsAppear);
  ShowAllSample(true);
  SetTimeStateAfterIntro();
}

void ConstructionQuest::SetTimeStateAfterIntro() {
  ConstructionManager* manager = Manager();
  const bool teaching = manager && manager->IsTutorial();
  timeState = StateAfterIntro(teaching);
  // In a tutorial, touch is not opened here but when the hand has finished a slide.
  if (!teaching && manager) manager->SetCanClick(true);
}

void ConstructionQuest::SetNextTimeState() {
  if (timeState == TimeState::Tutorial) StopTutorial();
  fTime = 0;
  timeState = NextTimeState(timeState);
}

void ConstructionQuest::StartTutorial() {
  if (!tutorial) return;
  tutoCoroutine.Stop();
  tutoCoroutine = StartTask(tutorial->ShowTutorial([] {
    if (ConstructionManager* manager = Manager()) manager->SetCanClick(true);
  }));
}

void ConstructionQuest::StopTutorial() {
  // The task is stopped before its hand is destroyed. The hand does not come back, so this ends
  // the tutorial for good.
  tutoCoroutine.Stop();
  tutoCoroutine = {};
  if (ConstructionManager* manager = Manager()) {
    if (Object* hand = manager->HandParent()) hand->Destroy();
  }
}

void ConstructionQuest::PlayCorrectEffects(int correctIndex) {
  const Object* effects = Owner().FindChild("FX");
  if (!effects) return;
  const std::string name = fmt::format("effect_{}", correctIndex);
  for (Object* effect : effects->Children()) {
    if (effect->name != name) continue;
    for (ParticleSystem* particles : effect->AllBelow<ParticleSystem>(Search::All)) {
      particles->loop = false;
      particles->Play();
    }
  }
}

ConstructionSample* ConstructionQuest::GetNotSubmittedSample() {
  for (const Ref<ConstructionSample>& part : samples) {
    if (part && !part->IsSubmitted()) return part.Get();
  }
  return nullptr;
}

void ConstructionQuest::ShowAllAnswer(bool show) {
  if (answers.empty()) Log::Info("No answer objects");
  for (const Ref<ConstructionAnswer>& place : answers) place->ShowAnswer(show);
}

void ConstructionQuest::ShowAllSample(bool show) {
  if (samples.empty()) Log::Info("No sample components");
  for (const Ref<ConstructionSample>& part : samples) part->ShowSprite(show);
}

void ConstructionQuest::OnUpdate() {
  // Heard before the state test, so a tap says the keyword during the intro and after the end too.
  if (Input::WasPressed()) HearKeywordTap();
  if (timeState == TimeState::Intro || timeState == TimeState::End) return;
  fTime += Clock::Delta();
  if (fTime <= kHintEvery) return;
  GiveHint();
  fTime = 0;
}

void ConstructionQuest::HearKeywordTap() {
  if (SoundManager::IsPlaying(kVoiceSource)) return;
  // Looks through all hits, not just the nearest, so the picture is heard even beneath a part. The
  // first match ends the search and the keyword is said once.
  for (const RayHit& hit : HitsUnderPointer()) {
    if (hit.object->name.find("Quest") == std::string::npos) continue;
    if (ConstructionManager* manager = Manager()) manager->PlayKeywordSound();
    return;
  }
}

void ConstructionQuest::GiveHint() {
  if (timeState == TimeState::Tutorial) return StartTutorial();
  if (samples.empty()) return;
  ConstructionSample* part = samples[Random::Int(0, static_cast<int>(samples.size()))].Get();
  // A placed part passes its turn to the first unplaced one. With parts 1 and 2 of four placed,
  // part 3 wiggles three times in four and part 4 once. With all placed, nothing moves.
  if (part && part->IsSubmitted()) part = GetNotSubmittedSample();
  if (part) part->StartAffordance();
}

}  // namespace tesslo::Construction
