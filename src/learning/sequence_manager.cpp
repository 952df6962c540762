/*
 * Runs the overlay that frames an exercise: a narrator slides in and speaks before it, and an
 * outro with two buttons follows it. SetSequence creates the overlay and stores the texts, sounds
 * and callback; OnStart then plays the intro, which ends by calling the callback and deactivating
 * the overlay. S_Outro wakes the same overlay through `instance` and plays the outro as a chain of
 * tasks. The flag ableButton opens the buttons near the end of that chain, and showStart decides
 * whether the next overlay plays its intro.
 */
#include "learning/sequence_manager.h"

#include "content/bundles/resources.h"
#include "engine/anim/tween.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "learning/data_controller.h"
#include "learning/datacollection/common_data_collection_manager.h"
#include "shell/app_manager.h"
#include "shell/sound_manager.h"
#include "shell/util/sound_shortcuts.h"

namespace tesslo {
namespace {

using Records = CommonDataCollectionManager;

constexpr Vec3 kCharacterStart{-1300, 0, 0};
constexpr Vec3 kCharacterEnd{0};
constexpr float kBackgroundAlpha = 100.0f / 255;
/// Each slide or fade takes half a second, at an even pace.
constexpr float kStepSeconds = 0.5f;
constexpr float kPopSeconds = 0.5f;
constexpr float kOutroSentenceWait = 2.5f;
constexpr char kFanfare[] = "common_learn_end_fanfare";
constexpr int kVoiceSource = 0;
constexpr int kFanfareSource = 1;

struct Narrator {
  const char* in;
  const char* out;
};
// Indexed by the value of CharacterIndex, so the order must follow that enum. The first picture is
// for the intro, the second for the outro.
constexpr Narrator kNarrators[] = {
    {"Wuzz/wuzz_in", "Wuzz/wuzz_out"},
    {"Lunka/lunka_in", "Lunka/lunka_out"},
    {"Zurl/zurl_in", "Zurl/zurl_out"},
    {"Bibbet/bibbet_in", "Bibbet/bibbet_out"},
};

// A missing object gives an empty tween, so callers need no test of their own. The scale drops to
// 0 at once, before the tween takes its first step.
Tween PopIn(Object* object) {
  if (!object) return {};
  object->SetLocalScale(Vec3(0));
  return Tweens::Scale(*object, Vec3(1), kPopSeconds).WithEase(Ease::OutBack);
}

/// From off the screen's left edge to its place.
Tween SlideIn(Object& narrator) {
  narrator.SetLocalPosition(kCharacterStart);
  return Tweens::MoveLocal(narrator, kCharacterEnd, kStepSeconds).WithEase(Ease::Linear);
}

void Tint(const Ref<Object>& object, Color color) {
  if (Image* image = object ? object->Get<Image>() : nullptr) image->color = color;
}

/// Every "{i}" becomes `values[i]`; other braces stay.
std::string FillPlaceholders(std::string sentence, const std::vector<std::string>& values) {
  for (size_t i = 0; i < values.size(); ++i) {
    // The doubled braces print as single ones, so index 1 searches for "{1}". With the values "3"
    // and "5", "{0} of {1}" becomes "3 of 5".
    sentence = ReplaceAll(sentence, fmt::format("{{{}}}", i), values[i]);
  }
  return sentence;
}

}  // namespace

void SequenceManager::SetSequence(CharacterIndex ch, std::string introText,
                                  std::vector<std::string> outroTexts, std::string introSoundPath,
                                  std::vector<std::string> outroSound, Action action) {
  // The outro draws one index and uses it for both lists, so a sentence without its sound cannot
  // be accepted.
  if (outroTexts.size() != outroSound.size()) {
    Log::Error("outroText, outroSound count not match!   {}   {}", outroTexts.size(),
               outroSound.size());
    return;
  }
  const auto overlay = Resources::Load<Template>("Sequence");
  if (!overlay) {
    Log::Error("not load Resources : Sequence");
    return;
  }
  Object& made = overlay->Instantiate();
  made.name = "Sequence";
  made.SetLocalPosition(Vec3(0));
  // OnStart reads the character and, through S_Intro, the intro's text and callback, so all of
  // these must be stored before it runs.
  charIdx = ch;
  i_Text = std::move(introText);
  o_Texts = std::move(outroTexts);
  i_SoundPath = std::move(introSoundPath);
  o_Sound = std::move(outroSound);
  callback = std::move(action);
}

void SequenceManager::S_Outro(std::optional<std::vector<std::string>> str, float delay) {
  if (!instance) {
    Log::Warning("There is no exercise overlay for the outro");
    return;
  }
  SequenceManager& frame = *instance;
  // The intro left the overlay inactive, and deactivating ends its tasks, so it is woken before
  // OutDelay starts. The background stays off during the delay, and OutDelay turns it on again.
  frame.Owner().SetActive(true);
  if (frame.backgroundImage) frame.backgroundImage->Owner().SetActive(false);
  frame.StartTask(frame.OutDelay(std::move(str), delay));
}

void SequenceManager::OnCreate() {
  instance = this;
  if (ending_particle) ending_particle->SetActive(false);
  canvasGroup = Owner().Get<CanvasGroup>();
}

void SequenceManager::OnStart() {
  const auto index = static_cast<size_t>(charIdx);
  if (index < std::size(kNarrators)) {
    character = {Resources::Load<Sprite>(kNarrators[index].in),
                 Resources::Load<Sprite>(kNarrators[index].out)};
  }
  S_Intro();
}

void SequenceManager::OnDestroy() {
  o_Texts.clear();
  o_Sound.clear();
  callback = {};
}

void SequenceManager::SetBubbleText(const std::string& text) {
  // Texts may carry a line break as a backslash followed by an n; the bubble needs the real
  // character.
  if (speechBubbleText) speechBubbleText->text = ReplaceAll(text, "\\n", "\n");
}

void SequenceManager::SetCharacterSprite(int index) {
  if (!charImage) return;
  charImage->sprite = character[index];
  // The image takes on each picture's own size, as the intro and outro pictures may differ.
  // Without a picture the old size stays.
  if (character[index]) charImage->Owner().SetSize(character[index]->Size());
}

// One value from 0 to 1 drives the whole overlay and its black background, which at 1 reaches an
// alpha of only 100/255, about 0.39.
void SequenceManager::ColorChange(float value) {
  if (canvasGroup) canvasGroup->alpha = Clamp01(value);
  if (backgroundImage) backgroundImage->color = Color{0, 0, 0, Clamp01(value) * kBackgroundAlpha};
}

Tween SequenceManager::Fade(float from, float to) {
  // Applied at once, so the old look does not linger until the tween's first step.
  ColorChange(from);
  return Tweens::Run(*this, kStepSeconds,
                     [this, from, to](float progress) { ColorChange(Lerp(from, to, progress)); })
      .WithEase(Ease::Linear);
}

void SequenceManager::S_Intro() {
  SetCharacterSprite(0);
  SetBubbleText(i_Text);
  // With the flag off the exercise begins straight away. It goes off after the first intro and
  // OnEndGameButton turns it on again, but a restart does not, so a restarted exercise skips the
  // intro.
  if (!showStart) {
    if (callback) callback();
    Owner().SetActive(false);
    return;
  }
  Owner().SetActive(true);
  StartTask(IntroStart());
  showStart = false;
}

Task SequenceManager::IntroStart() {
  if (charImage) co_await SlideIn(charImage->Owner());
  // Not awaited, so the voice starts while the bubble is still growing.
  PopIn(bubbleImage ? &bubbleImage->Owner() : nullptr);
  if (!i_SoundPath.empty()) {
    Records::TextDisplayed(i_Text);
    Records::AudioPlayed(i_Text);
    co_await PlayOneShotSoundToEnd(i_SoundPath, kVoiceSource);
  }
  co_await IntroEnd();
}

Task SequenceManager::IntroEnd() {
  co_await Fade(1, 0);
  // Deactivating ends this task, so it comes last.
  if (callback) callback();
  SetBubbleText("");
  Owner().SetActive(false);
}

Task SequenceManager::OutDelay(std::optional<std::vector<std::string>> str, float delay) {
  co_await Seconds(delay);
  if (backgroundImage) backgroundImage->Owner().SetActive(true);
  // Must come before the fanfare at the end of this task, which it would otherwise silence.
  SoundManager::AllStop();
  if (ending_particle) ending_particle->SetActive(true);

  // Without a sentence the bubble stays empty and the buttons still work.
  outroRand = o_Texts.empty() ? -1 : Random::Int(0, static_cast<int>(o_Texts.size()));
  const std::string sentence = outroRand < 0 ? "" : o_Texts[outroRand];
  outroShown = str ? FillPlaceholders(sentence, *str) : sentence;
  SetBubbleText(outroShown);

  // Puts everything back to its starting pose before OutroStart, because the intro left the
  // narrator in place and the bubble at full size.
  if (charImage) {
    charImage->color = Color::White();
    charImage->Owner().SetLocalPosition(kCharacterStart);
  }
  if (bubbleImage) bubbleImage->Owner().SetLocalScale(Vec3(0));
  SetCharacterSprite(1);
  if (backgroundImage) backgroundImage->color = Color::Clear();
  Tint(backButton, Color::White());
  Tint(restartButton, Color::White());
  // Taps on the buttons do nothing until OutroWaitPlaySound sets this again, after they have
  // popped in.
  ableButton = false;

  StartTask(OutroStart());
  PlayOneShotSound(kFanfare, kFanfareSource);
}

Task SequenceManager::OutroStart() {
  // The fade runs alongside the slide. Awaiting it afterwards holds the bubble and buttons back
  // until both are done, even when there is no narrator to slide.
  const Tween fade = Fade(0, 1);
  if (charImage) co_await SlideIn(charImage->Owner());
  co_await fade;
  co_await TweenSequence(*this)
      .Then(PopIn(bubbleImage ? &bubbleImage->Owner() : nullptr))
      .Alongside(PopIn(backButton.Get()))
      .Alongside(PopIn(restartButton.Get()));
  co_await OutroWaitPlaySound();
}

Task SequenceManager::OutroWaitPlaySound() {
  // The buttons open before the wait, so a child can leave without hearing the sentence.
  ableButton = true;
  co_await Seconds(kOutroSentenceWait);
  if (outroRand < 0) co_return;
  PlayOneShotSound(o_Sound[outroRand], kVoiceSource);
  // The text as the child reads it; the sound, which says no values, by its sentence as stored.
  Records::TextDisplayed(outroShown);
  Records::AudioPlayed(o_Texts[outroRand]);
}

void SequenceManager::OnEndGameButton() {
  if (!ableButton) return;
  // Shared by both buttons, so after one tap neither a second tap nor the other button can start
  // another scene change.
  ableButton = false;
  showStart = true;
  const AppManager* app = AppManager::instance.Get();
  if (!app || !app->dataController) return DoneExercise();
  // Leaving waits until the content has been cleared; without a controller there is nothing to
  // clear and it goes on directly.
  app->dataController->ClearContent(Bind(this, [this] { DoneExercise(); }));
}

void SequenceManager::DoneExercise() {
  Records::UnitClose(Records::ButtonType::done);
  if (AppManager::instance) return AppManager::instance->BeforeSceneChange();
  // A scene opened on its own has nowhere to go back to: it starts again, intro and all.
  Scenes::Load(Scenes::Active().Name());
}

void SequenceManager::OnRestartGameButton() {
  if (!ableButton) return;
  ableButton = false;
  Records::UnitClose(Records::ButtonType::restart);
  const AppManager* app = AppManager::instance.Get();
  if (!app) {
    Scenes::Load(Scenes::Active().Name());
    return;
  }
  if (!app->dataController) {
    StartTask(RestartAnimation());
    return;
  }
  app->dataController->ClearContent(Bind(this, [this] { StartTask(RestartAnimation()); }));
}

// Fades the overlay out first, then asks for the current scene as the next one, which starts the
// same exercise over.
Task SequenceManager::RestartAnimation() {
  co_await Fade(1, 0);
  if (AppManager::instance) {
    AppManager::instance->NextSceneChange(AppManager::instance->GetCurrentScene());
  }
}

}  // namespace tesslo
