/*
 * Runs one tracing exercise from its table row to the recorded result. OnCreate loads the data and
 * starts Play, one task that waits for the intro, shows the letter, loops over the strokes and
 * opens one of two endings. The task and the arrow meet in traced_: TraceStroke waits on it, and
 * the arrow's nextStep callback completes it. The course decides which stroke and pen follow. With
 * phonics cards, Play ends once the letter has moved aside, and from there taps carry the game on
 * through OnCardClick and the done button.
 */
#include "games/trace/trace_game_manager.h"

#include <fmt/format.h>

#include "content/bundles/resources.h"
#include "engine/anim/tween.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/render/texture.h"
#include "games/common/exercise_game.h"
#include "games/common/exercise_helper.h"
#include "learning/sequence_manager.h"
#include "shell/sound_manager.h"

namespace tesslo {
namespace {

constexpr char kRowName[] = "MasterInfoTessloTrace";
constexpr int kEffectSource = 0;
constexpr int kMusicSource = 99;
constexpr int kBackgroundCount = 5;
constexpr float kSpringSeconds = 1;
constexpr float kWordShowDelay = 0.5f;
constexpr float kDemonstrationDelay = 1;
constexpr float kPanelDelay = 1;
constexpr float kOutroDelay = 1;
constexpr float kAfterWord = 1;
constexpr float kCardSwell = 0.2f;
constexpr Vec3 kCardSwellScale{1.1f, 1.1f, 1};
/// Where the letter steps aside to make room for the phonics cards.
constexpr Vec3 kAsidePosition{-370, 8.3f, 0};
constexpr Vec3 kAsideScale{0.7f, 0.7f, 1};

// These are positions in the row's ResourcePath list, so their order must match the table's.
enum ResourceEntry { kPointTexture, kBasePicture, kLetterPicture, kEffectPicture };

// Falls back to white both for a missing entry and for text that does not parse, so a bad table
// row costs the colour but not the game.
Color HtmlColor(std::span<const std::string> list, int index, std::string_view listName) {
  const std::string* text = EntryAt(list, index, listName);
  if (!text) return Color::White();
  const std::optional<Color> color = Color::Parse(*text);
  if (!color) Log::Error("{}[{}] is no colour: {}", listName, index, *text);
  return color.value_or(Color::White());
}

}  // namespace

// The word.

Task TraceWordManager::PlayShowAnimation() {
  // Play awaits this task, so the first stroke is not set out until about 1.5 seconds have passed:
  // the delay of 0.5 and the spring of 1.
  co_await Seconds(kWordShowDelay);
  co_await Tweens::Scale(Owner(), Vec3(1), kSpringSeconds).WithEase(Ease::OutElastic);
}

// A phonics card.

void TracePhonicsCard::SetColor(const std::string& tapped, const std::string& untapped) {
  // Text that does not parse leaves the colour as it was, white on a fresh card. The tapped colour
  // comes first in the arguments but sits at index 1.
  cardColor[1] = Color::Parse(tapped).value_or(cardColor[1]);
  cardColor[0] = Color::Parse(untapped).value_or(cardColor[0]);
}

void TracePhonicsCard::SetBackgroundColor(bool value) {
  if (Owner().ChildCount() == 0) return;
  if (auto* image = Owner().Child(0).Get<Image>()) image->color = cardColor[value ? 1 : 0];
}

void TracePhonicsCard::OnClickButton(int index) {
  // The flag is set at the tap itself, before any task runs, so a quick second tap is dropped.
  // PlaySoundAnimation clears it at its end.
  if (isPlaySound) return;
  isPlaySound = true;
  // The local copy keeps the function alive even if act is replaced during the call.
  if (const auto answer = act) answer(index);
}

void TracePhonicsCard::OnClick() {
  if (clip) SoundManager::PlayOneShot(clip, 1, kEffectSource);
  SetBackgroundColor(true);
  StartTask(PlaySoundAnimation());
}

Task TracePhonicsCard::PlaySoundAnimation() {
  // Without a clip the length stays at its last value, 0 on a fresh card, and the card swells and
  // shrinks with no pause. With a clip of 1.5 seconds the card refuses taps for about 1.9 seconds:
  // 0.2 to swell, 1.5 to play and 0.2 to shrink.
  if (clip) lastLength_ = clip->Length();
  co_await Tweens::Scale(Owner(), kCardSwellScale, kCardSwell).WithEase(Ease::Linear);
  co_await Seconds(lastLength_);
  co_await Tweens::Scale(Owner(), Vec3(1), kCardSwell).WithEase(Ease::Linear);
  isPlaySound = false;
}

// The done button.

void TraceDoneButton::StartAnimation() {
  // Scaling to zero first keeps the button from flashing up at full size. The tween is not
  // awaited, so the caller goes on at once.
  Owner().SetLocalScale(Vec3(0));
  Tweens::Scale(Owner(), Vec3(1), kSpringSeconds).WithEase(Ease::OutElastic);
}

void TraceDoneButton::OnClickButton() {
  if (const Action done = act) done();
}

// The game.

void TraceGameManager::OnCreate() {
  info = FindExerciseRow<MasterInfoTessloTrace>(kRowName);
  // Leaving here keeps isStarted false, so OnDestroy records nothing for an exercise that never
  // began.
  if (!info || !LoadData()) return LeaveExercise();
  isStarted = true;
  // This has to follow LoadData, because it uses the loaded sprites and, when the letter's sprite
  // is missing, the texture's size.
  SetImage();
  const TracePointGrid& grid = objectData.grid;
  // The grid gives the index of the last stroke, not the number of strokes, which is why
  // StrokeCount adds one.
  course = TraceCourse(grid.indexMax);
  if (pointManager) pointManager->CreatePoint(grid, textureSize.x / 2, textureSize.y / 2);
  // Read once here, before Play, which uses it to decide on the demonstration.
  isTutorial = !ExerciseHelper::IsClearedExercise();
  if (doneButton) {
    // The callback holds a Ref and checks it, since the button may be pressed when the game is
    // gone. OnDoneClick lets one press through, and isComplete is set before the outro so that
    // closing the scene during it still counts as complete.
    doneButton->act = [self = Ref<TraceGameManager>(this)] {
      if (!self || !self->phonicsCheck.OnDoneClick()) return;
      self->isComplete = true;
      self->Outro();
    };
  }
  if (backButton) {
    backButton->onBack.Add(this, [this] {
      SoundManager::AllStop();
      // Stopping the tasks also ends Play wherever it is waiting, so no stroke, card panel or
      // outro follows a press of the back button.
      StopAllTasks();
      if (arrow) arrow->pen.state = -1;
    });
  }
  StartTask(Play());
}

void TraceGameManager::OnDestroy() {
  if (isStarted) RecordExerciseEnd(isComplete, version);
}

bool TraceGameManager::LoadData() {
  version = info->Version;
  LoadPictures();
  // Without its strokes the letter cannot be traced, so the game does not begin.
  if (!LoadStrokes()) return false;
  LoadSounds();
  if (background) {
    background->sprite = Resources::Load<Sprite>(
        fmt::format("Trace_common/g_bg_trace_bg0{}", Random::Int(1, kBackgroundCount + 1)));
  }
  const SequenceManager::CharacterIndex narrator = SequenceManager::CharacterIndex::bibbet;
  // The sequence is set up only after the strokes have loaded, so a letter that cannot be traced
  // sets up no intro. introOver_ is handed over here, and Play waits on it before doing anything
  // else.
  SequenceManager::SetSequence(narrator, info->IntroSentence, info->CloseSentence,
                               info->IntroSentenceAudio, info->CloseSentenceAudio, introOver_);
  // Entry 0 colours the first pass and entry 1 the second; Play switches when the course reports
  // SecondPass.
  brushColor = {HtmlColor(info->PaintColor, 0, "table.PaintColor"),
                HtmlColor(info->PaintColor, 1, "table.PaintColor")};
  if (arrow) {
    arrow->SetBackImageColor(brushColor[0]);
    arrow->SetBrushColor(brushColor[0]);
  }
  LoadCards();
  return true;
}

void TraceGameManager::LoadPictures() {
  // The same test decides phonics in LoadCards. A row with cards leaves wordTextSprite null, and
  // SetImage then leaves the word panel as it is.
  const bool hasCards = !info->AdditionalWordsResourcePath.empty();
  if (!hasCards) {
    if (info->WordTextImage.empty()) {
      Log::Error("table.WordTextImage is null");
    } else {
      wordTextSprite = Resources::Load<Sprite>(
          fmt::format("Trace_{}/{}", info->TessloTraceMid, info->WordTextImage));
    }
  }
  objectSprite = LoadPicture(kLetterPicture, "ResourcePath");
  objectSpriteBsae = LoadPicture(kBasePicture, "ResourcePath");
  objectSpriteEffect = LoadPicture(kEffectPicture, "ResourcePath");
}

bool TraceGameManager::LoadStrokes() {
  const std::string* texturePath =
      EntryAt<std::string>(info->ResourcePath, kPointTexture, "table.ResourcePath");
  const auto texture =
      texturePath && !texturePath->empty()
          ? Resources::Load<Texture>(fmt::format("Trace_{}/{}", info->TessloTraceMid, *texturePath))
          : nullptr;
  const Bitmap* pixels = texture ? texture->Pixels() : nullptr;
  if (!pixels) {
    Log::Error("{} {} has no readable point texture", kRowName, info->TessloTraceMid);
    return false;
  }
  textureSize = {pixels->width, pixels->height};
  // This is a view of the texture's own pixels, not a copy, so texture must stay held until
  // ReadPointTexture has returned. The length is in bytes, hence the factor sizeof(Pixel).
  const std::span bytes(reinterpret_cast<const uint8_t*>(pixels->pixels.data()),
                        pixels->pixels.size() * sizeof(Pixel));
  objectData = ReadPointTexture({pixels->width, pixels->height, bytes});
  if (!objectData.problem.empty()) {
    Log::Error("{} {} cannot be traced: {}", kRowName, info->TessloTraceMid, objectData.problem);
    return false;
  }
  return true;
}

void TraceGameManager::LoadSounds() {
  if (info->TessloTraceObjectAudio.empty()) {
    Log::Error("table.TessloTraceObjectAudio is null");
  } else {
    wordClip = LoadAudio("Sounds/" + info->TessloTraceObjectAudio, "table.TessloTraceObjectAudio");
  }
  if (info->SoundEffect.empty()) {
    Log::Error("table.SoundEffect is null");
  } else {
    // Entry 0 is played by Play when the intro is over, entry 1 goes to the point manager and
    // entry 2 to the arrow. An empty name leaves its clip null.
    for (int i = 0; i < ssize(effClip); ++i) {
      const std::string name = SoundAt(info->SoundEffect, i, "table.SoundEffect");
      if (!name.empty()) effClip[i] = LoadAudio("Sounds/" + name, "table.SoundEffect[i]");
    }
  }
  if (pointManager) pointManager->clip = effClip[1];
  if (arrow) arrow->SetClip(effClip[2]);
  bgSound = LoadAudio("Sounds/" + info->SoundBg, "table.SoundBg");
}

void TraceGameManager::LoadCards() {
  phonics = !info->AdditionalWordsResourcePath.empty();
  if (!phonics) return;
  // Only cards that are shown can be heard, or the done button would never come.
  const size_t count = std::min(info->AdditionalWordsResourcePath.size(), phonicsCards.size());
  phonicsCheck = PhonicsCards(count);
  if (count < info->AdditionalWordsResourcePath.size()) {
    Log::Error("{} {} has {} phonics pictures for {} cards", kRowName, info->TessloTraceMid,
               info->AdditionalWordsResourcePath.size(), phonicsCards.size());
  }
  for (size_t i = 0; i < phonicsCards.size(); ++i) {
    TracePhonicsCard* card = phonicsCards[i].Get();
    if (!card) continue;
    card->Owner().SetActive(i < count);
    if (i >= count) continue;
    const int index = static_cast<int>(i);
    card->act = [self = Ref<TraceGameManager>(this)](int tapped) {
      if (self) self->OnCardClick(tapped);
    };
    // The table lists the tapped colour first, then the untapped one, in the order SetColor takes
    // them.
    card->SetColor(TextAt(info->WordCardColor, 0, "table.WordCardColor"),
                   TextAt(info->WordCardColor, 1, "table.WordCardColor"));
    card->SetBackgroundColor(false);
    const std::string audio =
        SoundAt(info->AdditionalWordsAudio, index, "table.AdditionalWordsAudio");
    card->clip = LoadSound(audio, fmt::format("table.AdditionalWordsAudio[{}]", index));
    Object& shown = card->Owner();
    // The card's layout is fixed by child order: 0 is the background, 1 the word, and 2 a holder
    // whose first child is the picture. The count checks let a card with fewer children go without
    // that part.
    if (shown.ChildCount() > 1) {
      if (auto* text = shown.Child(1).Get<Text>()) {
        const std::string* name =
            EntryAt<std::string>(info->AdditionalWords, index, "table.AdditionalWords");
        text->text = name ? PhonicsCardText(*name) : "";
      }
    }
    const std::string& picture = info->AdditionalWordsResourcePath[i];
    if (picture.empty()) {
      Log::Error("table.AdditionalWordsResourcePath is null");
    } else if (shown.ChildCount() > 2 && shown.Child(2).ChildCount() > 0) {
      if (auto* image = shown.Child(2).Child(0).Get<Image>()) {
        image->sprite =
            Resources::Load<Sprite>(fmt::format("Trace_{}/{}", info->TessloTraceMid, picture));
      }
    }
  }
}

// A null result is allowed: SetImage passes it on to the images and takes the size from the point
// texture instead.
std::shared_ptr<Sprite> TraceGameManager::LoadPicture(int index, std::string_view label) {
  const std::string* name = EntryAt<std::string>(info->ResourcePath, index, label);
  if (!name || name->empty()) {
    Log::Error("table.ResourcePath[{}] is null", index);
    return nullptr;
  }
  return Resources::Load<Sprite>(fmt::format("Trace_{}/{}", info->TessloTraceMid, *name));
}

// Takes the full path, unlike LoadSound, which adds the Sounds folder itself. A missing clip is
// logged as an error here but only as information there, and in both cases the caller gets null.
std::shared_ptr<AudioClip> TraceGameManager::LoadAudio(const std::string& path,
                                                       std::string_view log) {
  auto clip = Resources::Load<AudioClip>(path);
  if (!clip) Log::Error("{} is null!", log);
  return clip;
}

std::shared_ptr<AudioClip> TraceGameManager::LoadSound(const std::string& path,
                                                       std::string_view name) {
  auto clip = path.empty() ? nullptr : Resources::Load<AudioClip>("Sounds/" + path);
  if (!clip) Log::Info("{} is null!", name);
  return clip;
}

void TraceGameManager::SetImage() {
  // The letter, its base and its effect all get this one size, so that they cover each other
  // exactly.
  const Vec2 size = objectSprite ? objectSprite->Size() : Vec2(textureSize);
  if (word) word->sprite = objectSprite;
  if (wordBase) wordBase->sprite = objectSpriteBsae;
  for (Image* image : {word.Get(), wordBase.Get(), wordEffect.Get()}) {
    if (image) image->Owner().SetSize(size);
  }
  if (!charTransform.empty() && charTransform[0]) charTransform[0]->SetSize(size);
  // The flash at the change of pen lights the whole letter.
  if (Image* flash =
          arrow && arrow->loadPointManager ? arrow->loadPointManager->backImage.Get() : nullptr) {
    flash->sprite = objectSpriteBsae;
    flash->Owner().SetSize(size);
  }
  // Child 0 is the panel's background and child 1 the word. The word keeps its sprite's own size,
  // while the background grows in steps: a word 200 wide gets a panel of 430 by 203.
  if (wordTextSprite && wordPannel && wordPannel->ChildCount() > 1) {
    Object& text = wordPannel->Child(1);
    if (auto* image = text.Get<Image>()) image->sprite = wordTextSprite;
    text.SetSize(wordTextSprite->Size());
    wordPannel->Child(0).SetSize(SetWordTextSize(wordTextSprite->Size().x));
  }
  if (wordEffect) wordEffect->sprite = objectSpriteEffect;
}

void TraceGameManager::ChangeParent() {
  if (!objTransform) return;
  for (const Ref<Object>& part : charTransform) {
    // Parts already in place are skipped, and the others keep their world placement, so nothing
    // jumps on the screen.
    if (part && part->Parent() != objTransform.Get())
      part->SetParentKeepingWorld(objTransform.Get());
  }
}

Task TraceGameManager::Play() {
  co_await introOver_;
  if (effClip[0]) SoundManager::PlayOneShot(effClip[0], 1, kEffectSource);
  if (bgSound) SoundManager::Play(bgSound, true, 1, kMusicSource);
  if (wordManager) co_await wordManager->PlayShowAnimation();
  if (wordClip) SoundManager::PlayOneShot(wordClip, 1, kEffectSource);
  if (pointManager) co_await pointManager->StartSetLine(0);
  ChangeParent();
  if (isTutorial) co_await Demonstration();
  // Without an arrow or a point manager no stroke could be reported as traced, so the task ends
  // here instead of waiting for good.
  if (!arrow || !pointManager) co_return;
  // This must be set before the first TraceStroke, whose wait ends only through NextStep.
  arrow->nextStep = [self = Ref<TraceGameManager>(this)] {
    if (self) self->NextStep();
  };
  // A letter of two strokes goes round four times: strokes 0 and 1, SecondPass, strokes 0 and 1
  // again, then Finished. The pen changes between two strokes, before the next one is set out.
  for (;;) {
    co_await TraceStroke();
    const TraceCourse::Next next = course.NextStep();
    if (next == TraceCourse::Next::Finished) break;
    if (next == TraceCourse::Next::SecondPass) {
      arrow->ModeChange(1);
      arrow->SetBrushColor(brushColor[1]);
    }
  }
  arrow->StopHint();
  if (phonics) {
    co_await ShowPhonics();
  } else {
    co_await Ending();
  }
}

Task TraceGameManager::Demonstration() {
  if (!arrow || !pointManager) co_return;
  // A stroke without markers has no start position, and the arrow then goes to the origin.
  arrow->SetPosition(pointManager->GetStartPosition(0).value_or(Vec2(0)));
  arrow->SetArrow(0);
  co_await Seconds(kDemonstrationDelay);
  co_await arrow->TutorialSet(pointManager->GetList(0));
}

Task TraceGameManager::TraceStroke() {
  // Each stroke needs a new Completion, as the last one is already completed and would end the
  // wait at once. It is made before the arrow accepts the pen, so a quick trace cannot be missed.
  traced_ = Completion<>();
  const Completion<> traced = traced_;
  co_await pointManager->StartSetLine(course.index);
  arrow->SetPosition(pointManager->GetStartPosition(course.index).value_or(Vec2(0)));
  arrow->SetArrow(course.mode == 1 ? 1 : 0);
  arrow->Accept();
  arrow->SetGame0(pointManager->GetList(course.index));
  co_await traced;
}

void TraceGameManager::NextStep() { traced_(); }

Task TraceGameManager::ShowPhonics() {
  if (phonicsObject) phonicsObject->SetActive(true);
  // The button stays hidden until OnCardClick finds that the last unheard card has been tapped.
  if (doneButton) doneButton->Owner().SetActive(false);
  co_await MoveObject();
}

Task TraceGameManager::MoveObject() {
  if (!wordManager) co_return;
  Object& moved = wordManager->Owner();
  const double start = Clock::Now();
  while (Clock::Now() - start < 1) {
    const auto t = static_cast<float>(Clock::Now() - start);
    // Each frame covers the fraction t of the way still left, from where the letter stands now,
    // not from where it started. At t = 0.5 a frame halves the remaining distance, so the letter
    // nears its place well before the second is over.
    moved.SetLocalPosition(Lerp(moved.LocalPosition(), kAsidePosition, t));
    moved.SetLocalScale(Lerp(moved.LocalScale(), kAsideScale, t));
    co_await NextFrame();
  }
}

void TraceGameManager::OnCardClick(int index) {
  // A negative index becomes a huge size_t here, so the range checks in PhonicsCards reject it
  // like one that is too large.
  const auto card = static_cast<size_t>(index);
  // The card keeps its own taps out while its word plays; here only what has been heard counts.
  phonicsCheck.SoundEnded(card);
  const PhonicsCards::Tap tap = phonicsCheck.OnClickButton(card);
  if (!tap.play) return;
  if (card < phonicsCards.size() && phonicsCards[card]) phonicsCards[card]->OnClick();
  // showDone is true for one tap only, the one that completes the set, so later taps replay words
  // without springing the button again.
  if (tap.showDone && doneButton && !doneButton->Owner().IsActive()) {
    doneButton->Owner().SetActive(true);
    doneButton->StartAnimation();
  }
}

Task TraceGameManager::Ending() {
  if (wordPannel) {
    wordPannel->SetActive(true);
    wordPannel->SetLocalScale(Vec3(0));
    co_await Tweens::Scale(*wordPannel, Vec3(1), kSpringSeconds)
        .WithEase(Ease::OutElastic)
        .WithDelay(kPanelDelay);
  }
  if (wordClip) SoundManager::PlayOneShot(wordClip, 1, kEffectSource);
  // A word of 1.5 seconds holds the outro back for 2.5 seconds, so the narrator does not talk over
  // it; without a clip the wait is 1 second.
  co_await Seconds((wordClip ? wordClip->Length() : 0) + kAfterWord);
  Outro();
  isComplete = true;
}

void TraceGameManager::Outro() { SequenceManager::S_Outro(std::nullopt, kOutroDelay); }

}  // namespace tesslo
