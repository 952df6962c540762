/*
 * Runs the sorting jar exercise from the choice of two kinds to the closing record. The manager
 * checks the row, draws the counts, puts the things into shuffled slots and sets up the
 * containers. For the introduction it raises isFieldIntroGo; the left container speaks, the right
 * one follows and lowers the flag, and then the things slide in. A dropped thing looks for a
 * container of its own name and asks it for a spot, and handing out a spot advances the manager's
 * progress. When progress reaches the drawn total, the timer stops and the outro follows.
 */
#include "games/sortingjar/sorting_jar_game_manager.h"

#include <fmt/format.h>

#include "content/bundles/resources.h"
#include "engine/anim/tween.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/input/raycaster.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas.h"
#include "games/common/exercise_game.h"
#include "games/common/exercise_helper.h"
#include "learning/datacollection/record_answer.h"
#include "learning/sequence_manager.h"
#include "shell/app_manager.h"
#include "shell/sound_manager.h"
#include "shell/util/common_extension.h"
#include "shell/util/sound_shortcuts.h"

namespace tesslo {
namespace {

using Records = CommonDataCollectionManager;

constexpr char kRowName[] = "MasterInfoTesslo2Sort";
constexpr int kEffectSource = 0;
constexpr int kVoiceSource = 1;
constexpr float kOffScreen = -850;
constexpr float kSlideIn = 1;
constexpr float kGoHome = 0.5f;
constexpr float kRightSideWait = 2;
constexpr float kRightSideAfter = 1.5f;
constexpr float kEndWait = 1.5f;
constexpr float kOutroDelay = 1;
constexpr float kHandOut = 1.3f;
constexpr float kHandBack = 0.5f;
constexpr float kHandRest = 0.2f;

SortingJarGameManager* Manager() { return SortingJarGameManager::instance.Get(); }

/// The name of a kind's count, and the words said for it: "three butterflies".
struct CountWords {
  std::string numberSound;
  std::string nameSound;
  std::string said;
  std::string nameText;
};

// Turns a count and a kind's index into clips and texts. The counting lists start at one, so a
// count of 3 reads entry 2 and a count below 1 must not get here. The singular lists serve a count
// of exactly 1.
CountWords WordsFor(const MasterInfoTesslo2Sort& row, int count, int category) {
  const bool isOne = count == 1;
  const auto& names = isOne ? row.SoundKeywordSingle : row.SoundKeywordPlural;
  const auto& texts = isOne ? row.SoundKeywordSingleText : row.SoundKeywordPluralText;
  const std::string numberText = TextAt(row.SoundCountingText, count - 1, "SoundCountingText");
  const std::string nameText = TextAt(texts, category, "SoundKeyword text");
  return {SoundAt(row.SoundCounting, count - 1, "SoundCounting"),
          SoundAt(names, category, "SoundKeyword"), fmt::format("{} {}", numberText, nameText),
          nameText};
}

}  // namespace

// A container.

void SortingJarField::FieldInitialize(const MasterInfoTesslo2Sort& row, int leftIndex,
                                      int rightIndex) {
  // Kept as a pointer for Announce, which runs later, so the row must outlive the container's
  // tasks.
  masterInfo = &row;
  const std::string leftName = ToUpperAscii(TextAt(row.SortObject, leftIndex, "SortObject"));
  const std::string rightName = ToUpperAscii(TextAt(row.SortObject, rightIndex, "SortObject"));
  Log::Info("Left Field is [{}] // Right Field is [{}]", leftName, rightName);
  const int category = side == Side::LEFT ? leftIndex : rightIndex;
  const std::string& wanted = side == Side::LEFT ? leftName : rightName;
  // Every container in the scene gets this call, and those whose type is not wanted on their side
  // switch themselves off. Names are compared in capitals, so "fence" in the row matches FENCE.
  if (EnumName(fieldType) != wanted) {
    Owner().SetActive(false);
    return;
  }
  if (Owner().ChildCount() > 0) {
    isDestination = true;
    // The subtree includes the container itself, which must not become a spot; everything below it
    // does.
    for (Object* spot : Owner().Subtree(Search::All)) {
      if (spot != &Owner()) destinations.emplace_back(spot);
    }
    targetName = row.SortCategory[category];
    StartTask(IntroState(category, false));
  } else if (fieldType == FieldType::FENCE) {
    // A fence without children takes no things: it blinks along with the introduction but
    // announces nothing.
    StartTask(IntroState(category, true));
  }
}

Object* SortingJarField::GetDestination() {
  if (destinations.empty()) return nullptr;
  // The spot is taken off the list before it is returned, so no two things share one. Handing it
  // out counts as progress, so call this only for a thing that will really be placed; an empty
  // list gives null and counts nothing.
  Object* spot = destinations.front().Get();
  destinations.erase(destinations.begin());
  if (SortingJarGameManager* manager = Manager()) manager->GameProgressState();
  return spot;
}

Task SortingJarField::IntroState(int categoryIndex, bool isFrontFence) {
  // Containers on both sides wait for the same flag. The left goes at once; the right waits 2
  // seconds, speaks, and lowers the flag 1.5 seconds later, so it stays up for about 3.5 seconds.
  co_await Until([] { return Manager() && Manager()->isFieldIntroGo; });
  SortingJarGameManager& manager = *Manager();
  if (side == Side::LEFT) {
    StartTask(TextAlphaAffordacneEffect());
    if (!isFrontFence) co_await Announce(manager.LeftObjectCount(), categoryIndex);
    co_return;
  }
  co_await Seconds(kRightSideWait);
  StartTask(TextAlphaAffordacneEffect());
  // Started without waiting, so the length of the clips does not delay the lowering of the flag.
  if (!isFrontFence) StartTask(Announce(manager.RightObjectCount(), categoryIndex));
  co_await Seconds(kRightSideAfter);
  // A fence leaves the flag alone; the container that speaks on the right is the one to lower it.
  // The manager is looked up again because it may have gone during the waits.
  if (!isFrontFence && Manager()) Manager()->isFieldIntroGo = false;
}

Task SortingJarField::Announce(int count, int categoryIndex) {
  const CountWords words = WordsFor(*masterInfo, count, categoryIndex);
  // The number is heard to its end before the name begins. The name is not awaited, so the records
  // do not wait for it to finish.
  co_await PlaySoundToEnd(words.numberSound, kVoiceSource);
  PlaySoundToEnd(words.nameSound, kVoiceSource);
  Records::AudioPlayed(words.said);
  Records::TextDisplayed(words.nameText);
}

Task SortingJarField::TextAlphaAffordacneEffect() {
  auto* image = Owner().Get<Image>();
  if (!image) co_return;
  // Two blinks in one second, 0.3 out and 0.2 in each time. The last step ends at full alpha, so
  // the image stays visible, tinted white.
  for (const auto [alpha, seconds] :
       {std::pair{0.0f, 0.3f}, {1.0f, 0.2f}, {0.0f, 0.3f}, {1.0f, 0.2f}}) {
    co_await Tweens::Value(*image, image->color, Color::White().WithAlpha(alpha), seconds);
  }
}

// This silences the whole game, not just the container's own voice.
void SortingJarField::OnDestroy() { SoundManager::AllStop(); }

// A thing to sort.

void SortingJarDragableObject::OnBeginDrag(const PointerEvent&) {
  Log::Info("Begin Drag");
  SortingJarGameManager* manager = Manager();
  if (!manager) return;
  // Pairs with SetBusy(false) in OnEndDrag.
  manager->SetBusy(true);
  if (LineDataCollection* line = manager->GetLineDataCollection()) line->StartDataCollection();
}

void SortingJarDragableObject::OnDrag(const PointerEvent& event) {
  Object* parent = Owner().Parent();
  if (!parent) return;
  // The pointer is converted into the parent's space, since the thing is placed by its local
  // position. If the conversion gives nothing, the thing stays where it is.
  if (const auto at = ScreenToLocal(*parent, event.position, CameraOf(*parent))) {
    Owner().SetLocalPosition(Vec3(*at, 0));
  }
}

void SortingJarDragableObject::OnEndDrag(const PointerEvent& event) {
  Log::Info("End Drag");
  SortingJarGameManager* manager = Manager();
  if (!manager) return;
  manager->SetBusy(false);
  SortingJarField* home = nullptr;
  for (const Hit& hit : Raycaster::HitsOfAll(event.position)) {
    auto* field = hit.object ? hit.object->Get<SortingJarField>() : nullptr;
    // Containers that hold no spots, such as a plain fence, are passed over without an error
    // sound.
    if (!field || !field->IsDestination()) continue;
    if (field->TargetName() == myName) {
      home = field;
      break;
    }
    // A wrong container does not end the search, so a right one beneath it can still take the
    // thing.
    Log::Info("Hit but this isn't my place, My Name is [{}]", myName);
    PlayOneShotSound(manager->Mastertable()->SoundWorng, kEffectSource);
  }
  // Asked for only after a match, because GetDestination advances the game. A matching container
  // with no spot left gives null, and the drop then counts as a miss.
  Object* spot = home ? home->GetDestination() : nullptr;
  if (!spot) {
    // A tween still moving the thing would compete with the way home, so it is stopped first.
    // Local zero is the centre of the slot it still hangs under.
    Tweens::Kill(Owner());
    Tweens::MoveLocal(Owner(), Vec3(0), kGoHome);
    manager->DataCollectionSortingJar(myName, false);
    return;
  }
  Log::Info("Hit! the my place and My Name is [{}]", myName);
  // Keeping the world position lets the move start where the thing was dropped; local zero now
  // means the spot.
  Owner().SetParentKeepingWorld(spot);
  Tweens::MoveLocal(Owner(), Vec3(0), kGoHome);
  PlayOneShotSound(manager->Mastertable()->SoundGood, kEffectSource);
  isThisDone = true;
  manager->DataCollectionSortingJar(myName, true);
}

// A sign.

void SortingJarSignPanel::SignTextInitialize(const std::string& leftOne, int leftCount,
                                             const std::string& rightOne, int rightCount) {
  const bool isLeft = side == Side::LEFT;
  // Keeps the kind's plain name, because SayCount looks it up in SortCategory. The shown title may
  // be plural: 3 of "butterfly" reads "butterflies", which that list need not hold.
  titleTextOrigin = isLeft ? leftOne : rightOne;
  lrCcount = isLeft ? leftCount : rightCount;
  if (titleText) titleText->text = SortingJar::SignTitle(titleTextOrigin, lrCcount);
  if (countText) countText->text = std::to_string(lrCcount);
}

void SortingJarSignPanel::PanelClicked() {
  // Looked up at the first click: the sources are made with the scene's sounds.
  if (!std::exchange(isSourceLooked, true)) {
    audioSource = SoundManager::FindAudioSource(kVoiceSource);
  }
  // A click while the voice source is still playing is ignored, so words do not overlap.
  if (audioSource && audioSource->IsPlaying()) return;
  StartTask(SayCount());
}

Task SortingJarSignPanel::SayCount() {
  const SortingJarGameManager* manager = Manager();
  // A sign not yet given its count has nothing to say, and WordsFor needs at least 1.
  if (!manager || !manager->Mastertable() || lrCcount < 1) co_return;
  const MasterInfoTesslo2Sort& row = *manager->Mastertable();
  auto* image = Owner().Get<Image>();
  // Takes the sign out of pointer hits while it speaks, so a second click cannot start the words
  // again.
  if (image) image->raycastTarget = false;
  const auto found = std::ranges::find(row.SortCategory, titleTextOrigin);
  const int category = static_cast<int>(found - row.SortCategory.begin());
  const CountWords words = WordsFor(row, lrCcount, category);
  // The sign waits for its own words, so that no other sound can leave it deaf.
  co_await PlaySoundToEnd(words.numberSound, kVoiceSource);
  Records::AudioPlayed(words.said);
  co_await PlaySoundToEnd(words.nameSound, kVoiceSource);
  if (image) image->raycastTarget = true;
}

// The game.

void SortingJarGameManager::OnCreate() {
  if (!instance) instance = this;
  if (GlobalStateData::exerciseInfo.exerciseType == ExerciseType::tesslo2_sort) {
    mastertable = FindExerciseRow<MasterInfoTesslo2Sort>(kRowName);
  } else {
    Log::Error("the sorting jar opened for another kind of exercise");
  }
  // Leaving before isStarted is set makes OnStart do nothing and OnDestroy skip the end record,
  // which would need the row.
  if (!mastertable) return LeaveExercise();
  if (const std::string problem = RowProblem(); !problem.empty()) {
    Log::Error("{} {} cannot be played: {}", kRowName, mastertable->Tesslo2SortMid, problem);
    return LeaveExercise();
  }
  isStarted = true;
  // Busy from the outset, so OnUpdate gives no hints until BeginPlay clears this.
  isDoSomeThingNow = true;
  lineDataCollection = Owner().Get<LineDataCollection>();
  if (timer) timer->Initialize(maxTimeCount);
  // A copy, so that removing the left kind leaves the row intact. With three kinds and left 1, the
  // right is drawn from the first and third, and the two sides differ.
  std::vector<std::string> kinds = mastertable->SortCategory;
  const int left = Random::Int(0, static_cast<int>(kinds.size()));
  const std::string leftOne = kinds[left];
  kinds.erase(kinds.begin() + left);
  const std::string rightOne = kinds[Random::Int(0, static_cast<int>(kinds.size()))];
  InitializeDragableObjects(leftOne, rightOne);
  // Indices must refer to the row's full list, because its other lists run parallel to it;
  // positions in the shortened copy would be off by one after the removed kind.
  const auto indexOf = [&](const std::string& kind) {
    return static_cast<int>(std::ranges::find(mastertable->SortCategory, kind) -
                            mastertable->SortCategory.begin());
  };
  InitializeField(indexOf(leftOne), indexOf(rightOne));
  PlaySound(mastertable->SoundBG, true, kEffectSource);
  if (backButton) {
    backButton->onBack.Add(this, [this] {
      SoundManager::AllStop();
      StopAllTasks();
      // With the tasks stopped, the busy flag also keeps OnUpdate from starting a new hint.
      isDoSomeThingNow = true;
    });
  }
}

// Names the first condition the row or scene fails; an empty text means it can be played. Later
// code indexes these lists without checking their lengths again.
std::string SortingJarGameManager::RowProblem() const {
  const MasterInfoTesslo2Sort& row = *mastertable;
  const size_t kinds = row.SortCategory.size();
  if (kinds < 2) return "fewer than two kinds";
  if (row.OutroSentence.size() != row.OutroSentenceAudio.size()) return "outro lists differ";
  // These lists are read by a kind's index, so each needs an entry for every kind.
  for (const auto* list : {&row.SortObject, &row.SoundKeywordSingle, &row.SoundKeywordSingleText,
                           &row.SoundKeywordPlural, &row.SoundKeywordPluralText}) {
    if (list->size() < kinds) return "a list shorter than the kinds";
  }
  // One kind may come up ten times, and its count picks the number word.
  if (row.SoundCounting.size() < SortingJar::kMostOfOneKind ||
      row.SoundCountingText.size() < SortingJar::kMostOfOneKind) {
    return "fewer than ten number words";
  }
  if (row.SortBgImg.size() < 2) return "no background";
  if (dragObjectsParentList.size() < static_cast<size_t>(maxObjectCount)) return "too few slots";
  // Every kind needs a container of its type with room for ten on each side, or play would
  // wait for ever for the side that has none.
  for (const std::string& type : row.SortObject) {
    for (const Side side : {Side::LEFT, Side::RIGHT}) {
      const bool hasRoom = std::ranges::any_of(
          Scenes::FindAll<SortingJarField>(Search::All), [&](const SortingJarField* field) {
            // The subtree counts the container itself, so more than ten means at least ten spots
            // below it.
            return field->side == side && EnumName(field->fieldType) == ToUpperAscii(type) &&
                   static_cast<int>(field->Owner().Subtree(Search::All).size()) >
                       SortingJar::kMostOfOneKind;
          });
      if (!hasRoom) return fmt::format("no {} with ten spots on the {}", type, EnumName(side));
    }
  }
  return {};
}

void SortingJarGameManager::InitializeDragableObjects(const std::string& leftOne,
                                                      const std::string& rightOne) {
  counts = SortingJar::DrawCounts(Random::Int);
  Log::Info("Left Ob Count is [{}], Right is [{}] So current max is [{}]", counts.left,
            counts.right, counts.Total());
  Log::Info("Left half is [{}], Right is [{}]", counts.left / 2, counts.right / 2);
  MakeObjects(leftOne, counts.left);
  MakeObjects(rightOne, counts.right);
  // The things are made kind by kind, so the slots are shuffled to mix them. The first slots of
  // the new order are filled and the rest stay empty.
  Shuffle(dragObjectsParentList);
  for (size_t i = 0; i < instanceList.size(); ++i) {
    Object& slot = *dragObjectsParentList[i];
    Object& made = instanceList[i]->Owner();
    made.SetParent(&slot);
    // Takes off the slot's own x, so that all things start at the same x off screen: in a slot at
    // 200 the thing gets -1050, which is -850 in the space of an unscaled slot's parent.
    made.SetLocalPosition(Vec3(kOffScreen - slot.LocalPosition().x, 0, 0));
    made.SetLocalScale(Vec3(1));
  }
  for (SortingJarSignPanel* sign : Scenes::FindAll<SortingJarSignPanel>(Search::All)) {
    sign->SignTextInitialize(leftOne, counts.left, rightOne, counts.right);
  }
}

void SortingJarGameManager::MakeObjects(const std::string& kind, int count) {
  const int mid = mastertable->Tesslo2SortMid;
  for (int i = 0; i < count && dragableObject; ++i) {
    Object& made = dragableObject->Instantiate(&Owner());
    // With a count of 5, the first two things get variant 2 and the other three variant 1. For row
    // 7 and kind "fish" the first loads "sorting_7/jar_obj_fish02", and its hint adds
    // "_affordance".
    const std::string picture =
        fmt::format("sorting_{}/jar_obj_{}0{}", mid, kind, SortingJar::PictureVariant(i, count));
    if (auto* image = made.Get<Image>()) image->sprite = Resources::Load<Sprite>(picture);
    if (made.ChildCount() > 0) {
      if (auto* hint = made.Child(0).Get<Image>()) {
        hint->sprite = Resources::Load<Sprite>(picture + "_affordance");
      }
    }
    // The copied object may already carry the component; a second one would handle the same drag
    // twice.
    auto* const existing = made.Get<SortingJarDragableObject>();
    auto& thing = existing ? *existing : made.Add<SortingJarDragableObject>();
    thing.myName = kind;
    instanceList.emplace_back(&thing);
  }
  // The two lists run parallel, the left kind first because it is made first. They go into each
  // answer's record.
  randomInfo.animal.push_back(kind);
  randomInfo.count.push_back(std::to_string(count));
}

void SortingJarGameManager::InitializeField(int leftOne, int rightOne) {
  const auto background = [&](size_t index) {
    return Resources::Load<Sprite>(
        fmt::format("Exercise_SortingJar_Background/jar_bg_{}", mastertable->SortBgImg[index]));
  };
  // Entries 0 and 1 exist because RowProblem refuses a row with fewer than two backgrounds.
  if (backGroundImage) backGroundImage->sprite = background(0);
  if (backGroundBottomImage) backGroundBottomImage->sprite = background(1);
  for (SortingJarField* field : Scenes::FindAll<SortingJarField>(Search::All)) {
    field->FieldInitialize(*mastertable, leftOne, rightOne);
  }
}

void SortingJarGameManager::OnStart() {
  // A refused row has already left the exercise, and without a row the sequence below could not be
  // set.
  if (!isStarted) return;
  if (!AppManager::instance) Log::Info("No Appmanager so can't be check the tutorial state");
  isFirstGame = ExerciseHelper::IsUnclearedInStartedLesson();
  // introOver_ is handed over here and awaited in IntroState, which links the spoken introduction
  // to the start of the game.
  SequenceManager::SetSequence(SequenceManager::CharacterIndex::zurl, mastertable->IntroSentence,
                               mastertable->OutroSentence, mastertable->IntroSentenceAudio,
                               mastertable->OutroSentenceAudio, introOver_);
  StartTask(IntroState());
}

Task SortingJarGameManager::IntroState() {
  co_await introOver_;
  co_await Seconds(1);
  isFieldIntroGo = true;
  // The right container lowers the flag, so the things stay off screen until both sides have been
  // introduced.
  co_await Until([this] { return !isFieldIntroGo; });
  for (const Ref<SortingJarDragableObject>& thing : instanceList) {
    if (thing) Tweens::MoveLocal(thing->Owner(), Vec3(0), kSlideIn);
  }
  // One second for the slide and one of rest, so the tutorial's hand does not set off while things
  // still move.
  co_await Seconds(kSlideIn + 1);
  if (isFirstGame) co_await Tutorial();
  BeginPlay();
}

Task SortingJarGameManager::Tutorial() {
  Object* left = Scenes::FindObject("LeftTutDestination", Search::All);
  Object* right = Scenes::FindObject("RightTutDestination", Search::All);
  // Without the hand or a target the tutorial is skipped, and IntroState goes straight on to
  // BeginPlay.
  if (!tutorialHand || !left || !right) co_return;
  Object& hand = *tutorialHand;
  hand.SetActive(true);
  const Vec3 start = hand.LocalPosition();
  co_await Seconds(0.5f);
  // Each target takes 2 seconds: 1.3 out, 0.2 at rest, 0.5 back. The targets' local positions are
  // used for the hand, so they need to share its parent space.
  for (Object* target : {left, right}) {
    co_await Tweens::MoveLocal(hand, target->LocalPosition(), kHandOut).WithEase(Ease::OutQuart);
    co_await Seconds(kHandRest);
    co_await Tweens::MoveLocal(hand, start, kHandBack);
  }
  hand.SetActive(false);
}

void SortingJarGameManager::BeginPlay() {
  if (timer) timer->StartTimer();
  if (blockTouchPanel) blockTouchPanel->SetActive(false);
  // From here on OnUpdate counts towards a hint.
  isDoSomeThingNow = false;
  PlayOneShotSound(mastertable->SoundStart, kEffectSource);
}

void SortingJarGameManager::OnUpdate() {
  if (isDoSomeThingNow) {
    // Being busy refills the countdown, so a hint needs a full delay of uninterrupted idling.
    affordnaceTimaer = kAffordanceDelay;
    return;
  }
  affordnaceTimaer -= Clock::Delta();
  if (affordnaceTimaer > 0) return;
  StartTask(AffordanceState());
  PlayOneShotSound(mastertable->SoundAllert, kEffectSource);
  affordnaceTimaer = kAffordanceDelay;
}

void SortingJarGameManager::SetHintAlpha(float alpha) {
  for (const Ref<Object>& slot : dragObjectsParentList) {
    // The hint is the first child of the thing in the slot. Slots that were not filled, or whose
    // thing has been sorted, have none and are skipped.
    if (!slot || slot->ChildCount() == 0 || slot->Child(0).ChildCount() == 0) continue;
    Object& hint = slot->Child(0).Child(0);
    // A negative alpha sets the strength by its size without switching the hint on.
    if (alpha >= 0) hint.SetActive(true);
    if (auto* image = hint.Get<Image>()) image->color = Color::White().WithAlpha(std::abs(alpha));
  }
}

Task SortingJarGameManager::AffordanceState() {
  if (!ThisIsTestForAffordanceOfAlpha) {
    // On for 0.3 seconds, off for 0.2, on for 0.3, then off: two flashes in 0.8 seconds.
    for (const auto [on, seconds] : {std::pair{true, 0.3f}, {false, 0.2f}, {true, 0.3f}}) {
      SetHintAlpha(on ? 1.0f : 0.0f);
      co_await Seconds(seconds);
    }
    SetHintAlpha(0);
    co_return;
  }
  float alpha = 0;
  for (int twice = 0; twice < 2; ++twice) {
    // The fade runs by time, not frames: at 5 per second it takes about 0.2 seconds up, and at 7
    // about 0.14 down. A long frame can overshoot, so the exact 1 or 0 is set after each loop.
    for (; alpha < 1; alpha += 5 * Clock::Delta()) {
      SetHintAlpha(alpha);
      co_await NextFrame();
    }
    SetHintAlpha(alpha = 1);
    co_await Seconds(0.2f);
    for (; alpha > 0; alpha -= 7 * Clock::Delta()) {
      SetHintAlpha(alpha);
      co_await NextFrame();
    }
    SetHintAlpha(alpha = 0);
    if (twice == 0) co_await Seconds(0.1f);
  }
}

void SortingJarGameManager::GameProgressState() {
  // With 7 things the first six spots return here and the seventh ends the game.
  if (++progressCount < counts.Total()) return;
  Log::Info("Game is End!!");
  if (timer) timer->StopTimer();
  // Stops further hints while the ending plays.
  isDoSomeThingNow = true;
  StartTask(GameEndState());
}

Task SortingJarGameManager::GameEndState() {
  Records::GoalAchieved();
  co_await Seconds(kEndWait);
  const int seconds = timer ? timer->CurrentTime() : 0;
  SequenceManager::S_Outro(std::vector{ExerciseTimer::FormatTime(seconds)}, kOutroDelay);
  // Set last, so leaving during the wait is recorded by OnDestroy as not complete.
  isComplete = true;
}

void SortingJarGameManager::DataCollectionSortingJar(const std::string& interactedWord,
                                                     bool isCorrect) {
  // Called for hits and misses alike. The drag's line is added only if the manager has a
  // collector.
  DataCollection_SortingJar record{
      .randomInfo = randomInfo, .interactedWord = interactedWord, .isCorrect = isCorrect};
  if (lineDataCollection) record.line = lineDataCollection->GetLineData();
  RecordAnswer(record);
}

void SortingJarGameManager::OnDestroy() {
  // isStarted implies a row was found, so its version can be read here.
  if (isStarted) RecordExerciseEnd(isComplete, mastertable->Version);
  // A second manager must not clear the instance that the first one registered.
  if (instance.Get() == this) instance = nullptr;
}

}  // namespace tesslo
