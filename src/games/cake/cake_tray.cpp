/*
 * Lays out the cupcakes for a sum and makes the group that belongs to the current slot grow. The
 * shared tray code slides the tray, chooses the places through CupcakesOf and leaves the current
 * slot, the sounds and the sizing of one cupcake to the activity's and the quiz's trays.
 * InitializeSamples has to run before any sizing, since it fills the counts and the cupcakes in
 * matching order, first addend first. In the activity, cupcakes also take taps and report them to
 * the manager, which answers through a callback.
 */
#include "games/cake/cake_tray.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "games/cake/addition_activity_manager.h"
#include "games/cake/addition_quiz_manager.h"
#include "games/cake/cake_rules.h"

namespace tesslo::TessloExerciseCake {
namespace {

// Seconds that a beckoning cupcake stays small before it grows back.
constexpr float kPulseRest = 0.6f;

// The name must match exactly, and the first match in the subtree's order wins; null when there is
// none.
Object* NamedBelow(Object& root, std::string_view name) {
  for (Object* object : root.Subtree(Search::All)) {
    if (object->name == name) return object;
  }
  return nullptr;
}

}  // namespace

// Both trays.

void CakeTray::ShowSamples(bool show, float waitTime) { slide = StartTask(Slide(show, waitTime)); }

Task CakeTray::Slide(bool show, float waitTime) {
  co_await Seconds(waitTime);
  if (anim) anim->SetTrigger(show ? "show" : "hide");
  PlayTraySound();
}

// A forceIndex of -1 means the game's current slot. With counts 3 and 11, slot 1 makes places 3 to
// 13 big and 0 to 2 small, so the group chosen before shrinks in the same pass.
void CakeTray::ReSizeSamplesForCalcIndex(bool all, int forceIndex) {
  const int index = forceIndex == -1 ? CurrentCalcIndex() : forceIndex;
  // Once the current slot is past the last one, the sizes stay as they are. A forced index skips
  // this test, and 2 or more selects every cupcake.
  if (forceIndex == -1 && index >= SlotCount()) return;
  const CupcakeSpan selected = CupcakesOf(cakeCounts, index, all);
  for (int place = 0; place < CakeCount(); ++place) SizeCake(place, selected.Holds(place));
  // An empty group, such as an addend of zero, changes sizes without the growing effect.
  if (selected.end > selected.begin && CakeCount() > 0) OnGrow();
}

void CakeTray::AllSizeDown() {
  for (int place = 0; place < CakeCount(); ++place) SizeCake(place, false);
}

void CakeTray::ResetSamples() {
  // A slide still waiting would otherwise trigger the animation and its sound after the tray was
  // emptied.
  slide.Stop();
  cakeAnims.clear();
  Owner().DestroyChildren();
}

// A cupcake of the activity.

void AdditionActivityCake::OnCreate() {
  if (!anim) anim = Owner().Get<Animator>();
  if (cream) cream->Owner().SetActive(false);
  // Taps are taken on the "cup" child, which gets its pointer events here if it has none. Without
  // such a child the cupcake cannot be tapped.
  if (Object* cup = NamedBelow(Owner(), "cup")) {
    auto* events = cup->Get<PointerEvents>();
    if (!events) events = &cup->Add<PointerEvents>();
    events->onClick.Add(this, [this](const PointerEvent&) { OnTap(); });
  }
}

void AdditionActivityCake::SizeAniamtion(bool big, bool withTouchState) {
  if (!anim) {
    Log::Warning("{} has no animator to grow with", Owner().Path());
    return;
  }
  anim->SetBool("big", big);
  // Growing opens a cupcake to taps and shrinking closes it, so the size the child sees and the
  // taps it accepts stay in step. Without an animator the early return leaves the tap state
  // unchanged.
  if (withTouchState) canTouch = big;
}

// isCounted stays set, so growing the cupcake again later does not let it be counted twice.
void AdditionActivityCake::Mark() {
  isCounted = true;
  canTouch = false;
  if (cream) cream->Owner().SetActive(true);
}

void AdditionActivityCake::OnTap() {
  AdditionActivityManager* manager = AdditionActivityManager::instance.Get();
  if (!manager || !canTouch || isCounted || manager->IsTouched()) return;
  // Only cupcakes of the addend now being counted respond; a tap on the other group does nothing
  // and does not reset the timer.
  if (CalcIndex != manager->CurrentCalcIndex()) return;
  if (AdditionActivitySamples* tray = Owner().FindAbove<AdditionActivitySamples>())
    tray->ResetTimer();
  // The manager chooses when to call back, and the tray may have been emptied by then, so the
  // callback holds a Ref and tests it instead of using a bare pointer.
  const Ref<AdditionActivityCake> self(this);
  manager->CountingCake([self](bool completesAddend) {
    if (!self) return;
    self->Mark();
    // The burst is kept for the cupcake that completes its addend; the others only get their
    // cream.
    if (!completesAddend) return;
    if (auto* tray = self->Owner().FindAbove<AdditionActivitySamples>()) tray->BurstOn(*self);
  });
}

void AdditionActivityCake::Affordance() {
  const AdditionActivityManager* manager = AdditionActivityManager::instance.Get();
  if (!manager || CalcIndex != manager->CurrentCalcIndex()) return;
  // The tray calls every cupcake, and each decides for itself: none pulses during the review or
  // before the tutorial is passed.
  if (manager->InReview() || !manager->IsPassedTuto()) return;
  StartTask(Pulse());
}

Task AdditionActivityCake::Pulse() {
  if (!anim) co_return;
  // Sets the animator directly rather than through SizeAniamtion, so canTouch keeps its value and
  // a tap during the pulse still counts.
  anim->SetBool("big", false);
  co_await Seconds(kPulseRest);
  anim->SetBool("big", true);
}

// The activity's tray.

std::vector<int> AdditionActivitySamples::GetCakeIndexes(
    std::span<const std::string> cakeNames) const {
  std::vector<int> indexes;
  for (const std::string& name : cakeNames) {
    int found = 0;
    for (size_t i = 0; i < cakePrefabs.size(); ++i) {
      if (cakePrefabs[i] && cakePrefabs[i]->name == name) {
        found = static_cast<int>(i);
        break;
      }
    }
    // An index of 0 can be a real match or the fallback, so the first template's name is compared
    // again before warning. With no templates at all the index is still 0, so callers must test
    // for an empty list before using it.
    if (found == 0 && (cakePrefabs.empty() || !cakePrefabs[0] || cakePrefabs[0]->name != name)) {
      Log::Warning("No cupcake named {}; the first one stands in", name);
    }
    indexes.push_back(found);
  }
  return indexes;
}

void AdditionActivitySamples::InitializeSamples(std::span<const int> calcData,
                                                std::span<const std::string> cakeNames) {
  ResetSamples();
  cakes.clear();
  cakeCounts.assign(calcData.begin(), calcData.end());
  const std::vector<int> templates = GetCakeIndexes(cakeNames);
  for (int addend = 0; addend < sampleTypeCount && addend < static_cast<int>(calcData.size());
       ++addend) {
    if (cakePrefabs.empty() || addend >= static_cast<int>(templates.size())) break;
    const std::shared_ptr<Template>& made = cakePrefabs[templates[addend]];
    if (!made) continue;
    // Cupcakes are added addend by addend, so counts of 3 and 11 fill places 0 to 2 and 3 to 13,
    // the same places that CupcakesOf works out.
    for (int i = 0; i < calcData[addend]; ++i) {
      Object& object = made->Instantiate(&Owner());
      object.SetLocalScale(Vec3(1));
      auto* cake = object.Get<AdditionActivityCake>();
      if (!cake) continue;
      // The tap and the pulse compare this with the manager's current index to tell whose turn it
      // is.
      cake->CalcIndex = addend;
      cakes.emplace_back(cake);
      cakeAnims.emplace_back(cake->anim);
    }
  }
}

AdditionActivityCake* AdditionActivitySamples::CakeAt(int place) const {
  if (place < 0 || place >= static_cast<int>(cakes.size())) return nullptr;
  return cakes[place].Get();
}

void AdditionActivitySamples::BurstOn(AdditionActivityCake& cake) {
  // The sound comes before the effect is checked, so it is heard even when there is no burst to
  // show.
  if (AdditionActivityManager* manager = AdditionActivityManager::instance.Get()) {
    manager->PlayEffectSound(ActivityEffectSound::Correct, true);
  }
  if (!pickFx) {
    Log::Warning("No effect on cake");
    return;
  }
  // The burst is made a child of the cupcake, so it goes away with it when the tray is cleared.
  Object& burst = pickFx->Instantiate(&cake.Owner());
  burst.SetAnchoredPosition(Vec2(0));
  if (auto* particles = burst.FindBelow<ParticleSystem>()) particles->Play();
}

int AdditionActivitySamples::CurrentCalcIndex() const {
  const AdditionActivityManager* manager = AdditionActivityManager::instance.Get();
  return manager ? manager->CurrentCalcIndex() : 0;
}

void AdditionActivitySamples::PlayTraySound() {
  if (AdditionActivityManager* manager = AdditionActivityManager::instance.Get()) {
    manager->PlayEffectSound(ActivityEffectSound::Move_tray, true);
  }
}

void AdditionActivitySamples::SizeCake(int place, bool big) {
  // Passing true makes sizing the tray also decide which cupcakes can be tapped.
  if (AdditionActivityCake* cake = CakeAt(place)) cake->SizeAniamtion(big, true);
}

void AdditionActivitySamples::OnUpdate() {
  fTime += Clock::Delta();
  // A tap that counts resets this timer, so the pulse comes only after a full idle stretch.
  if (fTime < fAffordanceTime) return;
  fTime = 0;
  for (const Ref<AdditionActivityCake>& cake : cakes) {
    if (cake) cake->Affordance();
  }
}

// The quiz's tray.

std::shared_ptr<Sprite> AdditionQuizSamples::GetCakeSpriteByName(const std::string& name) const {
  for (const std::shared_ptr<Sprite>& sprite : cakeSprites) {
    if (sprite && sprite->name == name) return sprite;
  }
  Log::Warning("No cake sprite {}", name);
  return nullptr;
}

void AdditionQuizSamples::InitializeSamples(std::span<const int> calcData,
                                            std::span<const std::string> cakeNames) {
  ResetSamples();
  cakeCounts.assign(calcData.begin(), calcData.end());
  if (!cakePrefab) return;
  // Only two addends are laid out: given 4, 9 and 13, the tray gets 13 cupcakes, and the third
  // number adds none.
  for (size_t addend = 0; addend < 2 && addend < calcData.size() && addend < cakeNames.size();
       ++addend) {
    const std::shared_ptr<Sprite> picture = GetCakeSpriteByName(cakeNames[addend]);
    for (int i = 0; i < calcData[addend]; ++i) {
      Object& object = cakePrefab->Instantiate(&Owner());
      object.SetLocalScale(Vec3(1));
      Object* shown = NamedBelow(object, "Picture");
      if (auto* image = shown ? shown->Get<Image>() : nullptr) image->sprite = picture;
      // An entry is added even when the cupcake has no animator, which keeps the list's indexes
      // equal to the places on the tray; SizeCake skips the empty ones.
      cakeAnims.emplace_back(object.Get<Animator>());
    }
  }
}

int AdditionQuizSamples::CurrentCalcIndex() const {
  const AdditionQuizManager* manager = AdditionQuizManager::instance.Get();
  // The slot is kept by the equation, not the manager; until both exist the first slot is assumed.
  return manager && manager->Equation() ? manager->Equation()->CurrentCalcIndex() : 0;
}

void AdditionQuizSamples::PlayTraySound() {
  if (AdditionQuizManager* manager = AdditionQuizManager::instance.Get()) {
    manager->PlayEffectSound(QuizEffectSound::Move_tray, true);
  }
}

void AdditionQuizSamples::SizeCake(int place, bool big) {
  if (place >= static_cast<int>(cakeAnims.size()) || !cakeAnims[place]) return;
  cakeAnims[place]->SetBool("big", big);
}

void AdditionQuizSamples::OnGrow() {
  AdditionQuizManager* manager = AdditionQuizManager::instance.Get();
  // The growing sound is left out during the review, when the numbers are being spoken.
  if (manager && !manager->InReview())
    manager->PlayEffectSound(QuizEffectSound::Cupcake_Sizeup, true);
}

}  // namespace tesslo::TessloExerciseCake
