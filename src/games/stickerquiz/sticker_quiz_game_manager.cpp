/*
 * Runs one sticker quiz from loading its row to the outro. OnCreate checks the row and builds
 * stickers and animals, then OnStart starts Play, a task that awaits each stage in turn. The
 * stages wait on flags for the drop, the camera's move and its zoom; setters raise them from
 * outside, and the waiting side lowers them again for the next round. Pictures, sounds and animals
 * are stored in row order and found by keyword index, while the shuffled quizList alone decides
 * the order of play.
 */
#include "games/stickerquiz/sticker_quiz_game_manager.h"

#include <fmt/format.h>

#include "content/bundles/resources.h"
#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "games/common/exercise_game.h"
#include "games/stickerquiz/sticker_quiz_objects.h"
#include "games/stickerquiz/sticker_quiz_rule.h"
#include "learning/datacollection/record_answer.h"
#include "learning/sequence_manager.h"
#include "shell/global_state_data.h"
#include "shell/sound_manager.h"
#include "shell/util/common_extension.h"
#include "shell/util/sound_shortcuts.h"
#include "shell/widgets/character_loader.h"

namespace tesslo {
namespace {

using Records = CommonDataCollectionManager;
using StickerQuiz::Effect;

constexpr char kRowName[] = "MasterInfoTesslo2StemStickerquiz";
/// The music and every other sound share the voice source; the others play over the music.
constexpr int kSource = 0;
constexpr float kBombVolume = 3;
constexpr float kBoxesIn = 0.7f;
constexpr float kBoxesOut = 1;
constexpr float kAfterBoxes = 0.2f;
constexpr float kBeforeQuestion = 0.5f;
constexpr float kHideAnimal = 0.4f;
/// The leave effect stands this much nearer the camera than the animal that it hides.
constexpr float kHideBombNearer = 5;
constexpr float kQuestionPause = 1;
constexpr float kRevealPause = 1;
constexpr float kComeBack = 0.5f;
constexpr float kComeBackStagger = 0.2f;
constexpr float kHandWait = 0.5f;
constexpr float kHandMove = 1.5f;
constexpr float kOutroDelay = 1;
constexpr char kFallbackIntro[] = "common_correct_answer";

/// The set of animals of the numbered exercises.
std::string SetTemplateFor(int exerciseId) {
  static constexpr std::pair<int, const char*> kSets[] = {
      {20001, "Prefabs/Mammals3d"},     {20002, "Prefabs/Birds3d"},
      {20003, "Prefabs/Bugs3d"},        {20004, "Prefabs/WaterAnimals3d"},
      {20005, "Prefabs/Pets3d"},        {20006, "Prefabs/FarmAnimals3d"},
      {20007, "Prefabs/BabyAnimals3d"},
  };
  // An id outside the table gives an empty path, which tells Load3DObj to keep the scene's own
  // sticker3DPrefab. So 20003 gives Prefabs/Bugs3d, and 20008 gives nothing.
  for (const auto& [id, path] : kSets) {
    if (id == exerciseId) return path;
  }
  return {};
}

void SetAlpha(Image& image, float alpha) { image.color = image.color.WithAlpha(alpha); }

}  // namespace

// Set-up.

void StickerQuizGameManager::OnCreate() {
  Instance = this;
  exerciseID = GlobalStateData::exerciseInfo.exerciseID;
  gameInfo = MasterTableTesslo2StemStickerquiz::GetInfo(exerciseID);
  if (!gameInfo) {
    Log::Error("{} is null.", kRowName);
    return LeaveExercise();
  }
  if (const auto problem = StickerQuiz::RowProblem(*gameInfo)) {
    Log::Error("{} {} cannot be played: {}", kRowName, exerciseID, *problem);
    return LeaveExercise();
  }
  if (stickerCount != StickerQuiz::kStickerCount) {
    Log::Warning("a question shows {} stickers, not {}", StickerQuiz::kStickerCount, stickerCount);
    stickerCount = StickerQuiz::kStickerCount;
  }
  // Set only once the row has passed both checks. OnStart and OnDestroy test it before they use
  // gameInfo, so a refused row neither plays nor records an end.
  isStarted = true;

  const int keywords = static_cast<int>(gameInfo->Keywords.size());
  // Holds indexes into the row, not names. With three keywords it starts as 0, 1, 2 and may be
  // shuffled to 2, 0, 1; question 1 then asks for keyword 2.
  for (int k = 0; k < keywords; ++k) quizList.push_back(k);
  Shuffle(quizList);
  currentQuizNum = quizList[0];
  LoadImageData();
  LoadSoundData();
  Create2DSticker();
  Load3DObj(exerciseID);

  // The boxes stand at their away places until ShowUI moves them, so these must be read now for
  // HideUI to have somewhere to return them.
  if (keywordImgBox) keywordImgBoxAway = keywordImgBox->LocalPosition();
  if (keywordNameBox) keywordNameBoxAway = keywordNameBox->LocalPosition();
  if (keywordNameText) SetAlpha(*keywordNameText, 0);
  isTutorial = GlobalStateData::IsTutorial();
  state = StickerState::Play;
  lineData = Owner().Get<LineDataCollection>();
  quizNum = 0;
  if (backButton) backButton->onBack.Add(this, [this] { OnClickBackButton(); });
}

void StickerQuizGameManager::LoadImageData() {
  if (bgImage) {
    bgImage->sprite = LoadSprite(fmt::format("StickerQuiz_{}/{}", exerciseID, gameInfo->BgImage));
  }
  // A picture that fails to load still takes its place as null, which keeps the list's indexes
  // equal to the keywords'.
  for (const std::string& keyword : gameInfo->Keywords) {
    const std::string name = StickerQuiz::NamePicture(gameInfo->BgImage, keyword);
    keywordNameTextImg.push_back(LoadSprite(fmt::format("StickerQuiz_{}/{}", exerciseID, name)));
  }
}

void StickerQuizGameManager::LoadSoundData() {
  const MasterInfoTesslo2StemStickerquiz& row = *gameInfo;
  bgSound = LoadAudioClip(row.BgAudio);
  introSound = LoadAudioClip(row.BackgroundAudio);
  if (!introSound) {
    Log::Info("BackgroundAudio is Null.");
    introSound = LoadAudioClip(kFallbackIntro);
  }
  // Both lists get one entry per keyword, null or not, so that one index serves them and Keywords
  // alike. The row's two audio columns must be at least as long as Keywords.
  for (size_t k = 0; k < row.Keywords.size(); ++k) {
    quizSound.push_back(LoadAudioClip(row.QuizAudio[k]));
    keywordSound.push_back(LoadAudioClip(row.KeywordAudio[k]));
  }
  // The enum's value is the position in EffectAudio, so the order of Effect and the order of that
  // column have to agree.
  const auto effect = [&](Effect which) {
    const int index = static_cast<int>(which);
    return LoadAudioClip(SoundAt(row.EffectAudio, index, "EffectAudio"));
  };
  objShowSound = effect(Effect::ObjectShown);
  selectSound = effect(Effect::StickerPicked);
  wrongSound = effect(Effect::Wrong);
  correctSound = effect(Effect::Correct);
  bombSound = effect(Effect::Bomb);
  cameraSound = effect(Effect::CameraMove);
  completeSound = effect(Effect::Complete);
}

void StickerQuizGameManager::Create2DSticker() {
  const auto stickerPrefab = Resources::Load<Template>("Prefabs/Keyword2d");
  if (!stickerPrefab) return Log::Error("Prefabs/Keyword2d is not found.");
  if (!keywordImgBox) return;
  for (int i = 0; i < stickerCount; ++i) {
    Object& made = stickerPrefab->Instantiate(keywordImgBox.Get());
    made.name = fmt::format("Sticker{}", i + 1);
    auto* sticker = made.Get<StickerQuiz2DObject>();
    if (!sticker) sticker = &made.Add<StickerQuiz2DObject>();
    // Stickers start fully transparent and become visible through the fade in ShowQuiz.
    if (auto* image = made.Get<Image>()) image->color = Color::White().WithAlpha(0);
    sticker2DObj.emplace_back(sticker);
  }
}

void StickerQuizGameManager::Load3DObj(int id) {
  std::shared_ptr<Template> set = sticker3DPrefab;
  // A listed exercise replaces the scene's set even if its own fails to load; the game then goes
  // on without animals, as Animal returns null for every keyword.
  if (const std::string path = SetTemplateFor(id); !path.empty()) {
    set = Resources::Load<Template>(path);
    if (!set) Log::Error("{} is not found.", path);
  }
  if (!set || !space3D) return;
  // Each animal waits, unbuilt, for its right answer.
  Object& made = set->Instantiate(space3D.Get(), [](Object& tree) {
    for (int k = 0; k < tree.ChildCount(); ++k) tree.Child(k).SetActive(false);
  });
  const int keywords = static_cast<int>(gameInfo->Keywords.size());
  if (made.ChildCount() < keywords) {
    Log::Error("{} has {} animals for {} keywords", made.name, made.ChildCount(), keywords);
  }
  // Child k belongs to keyword k. With four children and five keywords, keyword 4 has no animal,
  // and Reveal and Hide3dObj skip it.
  for (int k = 0; k < std::min(keywords, made.ChildCount()); ++k) {
    Object& animal = made.Child(k);
    sticker3DObj.emplace_back(&animal);
    // Kept because Hide3dObj shrinks the animal to zero, and BringAllBack needs the size to grow
    // it to.
    objScale.push_back(animal.LocalScale());
  }
}

void StickerQuizGameManager::OnStart() {
  if (!isStarted) return;
  // Cameras take their place among the cameras once they are enabled, after set-up.
  if (Camera* camera = Camera::Main()) {
    camera->orthographicSize = camZoomOutSize;
    quizCamera = camera->Owner().Get<StickerQuizCamera>();
  }
  if (!quizCamera) Log::Error("the main camera has no StickerQuizCamera");
  SequenceManager::SetSequence(SequenceManager::CharacterIndex::wuzz, gameInfo->IntroSentence,
                               gameInfo->OutroSentence, gameInfo->IntroSentenceAudio,
                               gameInfo->OutroSentenceAudio, introOver);
  StartTask(Play());
}

// Play, as the child lives it.

Task StickerQuizGameManager::Play() {
  // Completed through the sequence that OnStart set up; no sound or camera move of the quiz comes
  // before it.
  co_await introOver;
  co_await PlaySoundToEnd(introSound, kSource);
  co_await IntroStartCallBack();
  co_await ShowUI();
  co_await GameStart();
  SequenceManager::S_Outro(std::nullopt, kOutroDelay);
  // Reached only when every stage has run, so a game stopped earlier is recorded by OnDestroy as
  // not complete.
  isComplete = true;
}

Task StickerQuizGameManager::IntroStartCallBack() {
  PlayEffect(cameraSound);
  MoveCamera(currentQuizNum);
  ZoomCamera(camZoomInSize);
  // Move and zoom run at the same time and each raises its own flag, so both must be seen before
  // either is lowered.
  co_await Until([this] { return isCameraMove && isCameraZoom; });
  isCameraMove = false;
  isCameraZoom = false;
}

Task StickerQuizGameManager::ShowUI() {
  // Both tweens are started before the first is awaited, so the boxes travel together instead of
  // one after the other.
  Tween imgBox;
  Tween nameBox;
  if (keywordImgBox && keywordBoxPos) {
    imgBox = Tweens::MoveLocal(*keywordImgBox, keywordBoxPos->LocalPosition(), kBoxesIn);
  }
  if (keywordNameBox && nameBoxPos) {
    nameBox = Tweens::MoveLocal(*keywordNameBox, nameBoxPos->LocalPosition(), kBoxesIn);
  }
  co_await imgBox;
  co_await nameBox;
  co_await Seconds(kAfterBoxes);
}

Task StickerQuizGameManager::GameStart() {
  // With a tutorial, the music waits until TutorialStart has ended and starts it there.
  if (!isTutorial) PlayMusic();
  const int keywords = static_cast<int>(quizList.size());
  int previous = -1;
  while (quizNum < keywords) {
    currentQuizNum = quizList[quizNum];
    // TutorialStart clears isTutorial, so this runs before the first question only.
    if (isTutorial) co_await TutorialStart();
    co_await Seconds(kBeforeQuestion);
    // Has to follow the tutorial, which has used the same stickers for its own keyword.
    SettingQuiz(currentQuizNum);
    Records::TextDisplayed(GetCurrentQuizString());
    // The first question has no animal to hide, and IntroStartCallBack has already brought the
    // camera to its spot.
    if (quizNum > 0) {
      Hide3dObj(previous);
      PlayEffect(cameraSound);
      MoveCamera(currentQuizNum);
      co_await Until([this] { return isCameraMove; });
      isCameraMove = false;
    }
    if (hideBombObj) hideBombObj->SetActive(false);
    Log::Info("Stage : {}, {}", quizNum + 1, GetCurrentQuizString());
    co_await ShowQuiz(currentQuizNum);
    // Set only after the stickers have faded in; it also lets OnUpdate start counting towards the
    // hint.
    state = StickerState::Idle;
    co_await Until([this] { return isStickerDrop; });
    co_await Reveal(currentQuizNum);
    InitializeStage();
    // The next round hides this animal just before the camera leaves it. The last one is therefore
    // never hidden.
    previous = currentQuizNum;
    ++quizNum;
  }
  co_await HideUI();
  co_await BringAllBack();
  // No keyword has index -1, so this asks for the view that belongs to no single animal, together
  // with the wide zoom.
  MoveCamera(-1);
  ZoomCamera(camZoomOutSize);
  co_await Until([this] { return isCameraMove && isCameraZoom; });
  isCameraMove = false;
  isCameraZoom = false;
  for (const Ref<Object>& animal : sticker3DObj) {
    if (animal) SetAnimalPlaying(*animal, false);
  }
  if (completeObj) completeObj->SetActive(true);
  co_await PlayEffectToEnd(completeSound);
}

Task StickerQuizGameManager::Reveal(int keyword) {
  // Comes first, so that nothing else can be dragged during the reveal and the hint's timer goes
  // back to zero.
  state = StickerState::Play;
  if (questionMark) questionMark->SetActive(false);
  co_await PlayEffectToEnd(correctSound);
  PlayEffect(bombSound, kBombVolume);
  if (bombObj) bombObj->SetActive(true);
  Object* animal = Animal(keyword);
  if (animal) animal->SetActive(true);
  // The dropped copy goes in the same step in which the burst and the animal appear, so the one
  // seems to turn into the other.
  if (removeSticker) removeSticker->Destroy();
  removeSticker = nullptr;
  co_await Seconds(kRevealPause);
  if (animal) SetAnimalPlaying(*animal, true);
  PlayEffect(keywordSound[keyword]);
  Records::AudioPlayed(GetCurrentQuizString());
  co_await Seconds(kRevealPause);
  co_await FadeQuizUI(0, true, true);
  co_await Seconds(kRevealPause);
}

Task StickerQuizGameManager::TutorialStart() {
  Log::Info("*** Tutorial ***");
  const int keywords = static_cast<int>(quizList.size());
  // TutorialPosition gives a place in the play order, which quizList turns into a keyword index.
  // currentQuizNum stays on the first real question meanwhile.
  const int shown = quizList[StickerQuiz::TutorialPosition(keywords, Random::Int)];
  Log::Info("tuto Animal : {}", gameInfo->Keywords[shown]);
  // Must run while isTutorial is still true, since only then does SettingQuiz note in tutoPos
  // where the right sticker lies.
  SettingQuiz(shown);
  // The stickers stay still: the child only watches.
  co_await ShowQuiz(shown);
  co_await Seconds(kHandWait);
  if (tutoHand && questionMark) {
    Object& hand = tutoHand->Owner();
    hand.SetActive(true);
    hand.SetWorldPosition(tutoPos);
    tutoHand->SetCursor(Cursor::eCursorType::Drag, 0);
    co_await Tweens::Move(hand, questionMark->WorldPosition(), kHandMove);
  }
  co_await Seconds(kHandWait);
  if (tutoHand) tutoHand->SetCursor(Cursor::eCursorType::None, 0);
  if (questionMark) questionMark->SetActive(false);
  co_await FadeQuizUI(0, true, true);
  isTutorial = false;
  InitializeStage();
  PlayMusic();
}

void StickerQuizGameManager::SettingQuiz(int quizNumber) {
  const std::string& keyword = gameInfo->Keywords[quizNumber];
  // CheckQuizCorrect works back from this name to the keyword, so it has to change with every
  // question.
  currentNamePicture = StickerQuiz::NamePicture(gameInfo->BgImage, keyword);
  if (keywordNameText) keywordNameText->sprite = keywordNameTextImg[quizNumber];
  const std::vector<std::string> stickers = StickerQuiz::QuestionStickers(
      keyword, gameInfo->WrongAnswer[quizNumber], [](auto& names) { Shuffle(names); });
  // Goes into each answer's record in the order shown, until InitializeStage clears it.
  randomInfoList = stickers;
  for (size_t i = 0; i < sticker2DObj.size() && i < stickers.size(); ++i) {
    StickerQuiz2DObject* sticker = sticker2DObj[i].Get();
    if (!sticker) continue;
    const std::string picture = StickerQuiz::StickerPicture(stickers[i]);
    sticker->SetSticker(stickers[i], LoadSprite("Images/" + picture));
    if (isTutorial && stickers[i] == keyword) tutoPos = sticker->Owner().WorldPosition();
  }
}

// The name is there at once, but the stickers fade in only after the question has been heard to
// its end and a pause has passed. Hence the fade leaves the keyword out.
Task StickerQuizGameManager::ShowQuiz(int quizNumber) {
  if (keywordNameText) SetAlpha(*keywordNameText, 1);
  if (questionMark) questionMark->SetActive(true);
  co_await PlayEffectToEnd(quizSound[quizNumber]);
  co_await Seconds(kQuestionPause);
  PlayEffect(objShowSound);
  co_await FadeQuizUI(1, false, true);
}

Task StickerQuizGameManager::FadeQuizUI(float amount, bool isKeyword, bool isSticker) {
  // All fades are started first and awaited afterwards, so they overlap. The name and four
  // stickers at 0.5 seconds each take about 0.5 seconds, not 2.5.
  std::vector<Tween> fades;
  if (isKeyword && keywordNameText) {
    Image& name = *keywordNameText;
    fades.push_back(Tweens::Value(name, name.color, name.color.WithAlpha(amount), fadeTime));
  }
  for (const Ref<StickerQuiz2DObject>& sticker : sticker2DObj) {
    Image* image = isSticker && sticker ? sticker->StickerImage() : nullptr;
    if (!image) continue;
    fades.push_back(Tweens::Value(*image, image->color, image->color.WithAlpha(amount), fadeTime));
  }
  for (const Tween& fade : fades) co_await fade;
}

void StickerQuizGameManager::Hide3dObj(int prevObjNum) {
  Object* animal = Animal(prevObjNum);
  if (!animal) return;
  if (hideBombObj) {
    hideBombObj->SetLocalPosition(animal->LocalPosition() - Vec3(0, 0, kHideBombNearer));
    hideBombObj->SetActive(true);
  }
  // Not awaited: the animal shrinks behind the effect while GameStart already moves the camera on.
  Tweens::Scale(*animal, Vec3(0), kHideAnimal);
}

Task StickerQuizGameManager::BringAllBack() {
  // Keeping the latest tween is enough, as all last equally long and each starts later than the
  // one before. Three animals start at 0, 0.2 and 0.4 seconds, and the last ends at about 0.9.
  Tween last;
  for (size_t k = 0; k < sticker3DObj.size(); ++k) {
    if (k > 0) co_await Seconds(kComeBackStagger);
    if (!sticker3DObj[k]) continue;
    Object& animal = *sticker3DObj[k];
    animal.SetActive(true);
    last = Tweens::Scale(animal, objScale[k], kComeBack);
  }
  co_await last;
}

// Without lowering isStickerDrop here, the next question's wait for a drop would end at once.
void StickerQuizGameManager::InitializeStage() {
  if (bombObj) bombObj->SetActive(false);
  isStickerDrop = false;
  randomInfoList.clear();
}

Task StickerQuizGameManager::HideUI() {
  Tween imgBox;
  Tween nameBox;
  if (keywordImgBox) imgBox = Tweens::MoveLocal(*keywordImgBox, keywordImgBoxAway, kBoxesOut);
  if (keywordNameBox) nameBox = Tweens::MoveLocal(*keywordNameBox, keywordNameBoxAway, kBoxesOut);
  co_await imgBox;
  co_await nameBox;
}

// The idle hint.

void StickerQuizGameManager::OnUpdate() {
  // Any busy moment restarts the count, so the child gets the full affordanceTime each time the
  // game becomes idle. With 5 seconds, being busy after 4 idle ones means another 5 until the
  // hint.
  if (state != StickerState::Idle) {
    timer = 0;
    return;
  }
  timer += Clock::Delta();
  if (timer < affordanceTime) return;
  Log::Info("Affordance");
  PlayEffect(GetCurrentQuizSound());
  for (const Ref<StickerQuiz2DObject>& sticker : sticker2DObj) {
    if (sticker) sticker->StartTask(sticker->AffordanceScale());
  }
  // Starting over makes the hint repeat for as long as the child does nothing.
  timer = 0;
}

// Answers.

bool StickerQuizGameManager::CheckQuizCorrect(const StickerQuiz2DObject& dropped) const {
  // Both sides are names worked out from pictures. An empty asked name counts as wrong, so two
  // empty names never match.
  const std::string asked =
      StickerQuiz::KeywordOfNamePicture(gameInfo->BgImage, currentNamePicture);
  return !asked.empty() && asked == StickerQuiz::StickerOfPicture(dropped.PictureName());
}

void StickerQuizGameManager::StickerQuizDataCollection(const std::string& answer, bool correct) {
  // The question's number is recorded from 1, while quizNum counts from 0. This must be called
  // before InitializeStage empties the sticker list.
  QuizData record{.randomInfo = randomInfoList,
                  .lineUp = quizNum + 1,
                  .question = GetCurrentQuizString(),
                  .answer = answer,
                  .isCorrect = correct};
  if (lineData) record.line = lineData->GetLineData();
  RecordAnswer(record);
}

std::shared_ptr<AudioClip> StickerQuizGameManager::GetCurrentQuizSound() const {
  // Covers the time before a question is chosen, when currentQuizNum is -1.
  if (currentQuizNum < 0 || currentQuizNum >= static_cast<int>(quizSound.size())) return nullptr;
  return quizSound[currentQuizNum];
}

std::string StickerQuizGameManager::GetCurrentQuizString() const {
  if (!gameInfo) return {};
  return TextAt(gameInfo->Keywords, currentQuizNum, "Keywords");
}

void StickerQuizGameManager::OnClickBackButton() {
  Log::Info("Click BackButton");
  SoundManager::AllStop();
  // Ends Play wherever it is waiting; the state set below keeps OnUpdate from giving hints
  // afterwards.
  StopAllTasks();
  state = StickerState::Play;
}

void StickerQuizGameManager::OnDestroy() {
  if (isStarted) RecordExerciseEnd(isComplete, gameInfo->Version);
  // Clears the shared reference only if it still points here, so a manager that has since taken
  // over keeps it.
  if (Instance.Get() == this) Instance = nullptr;
}

// Helpers.

void StickerQuizGameManager::PlayMusic() { PlaySound(bgSound, true, kSource); }

void StickerQuizGameManager::PlayEffect(const std::shared_ptr<AudioClip>& clip, float volume) {
  if (clip) SoundManager::PlayOneShot(clip, volume, kSource);
}

Completion<> StickerQuizGameManager::PlayEffectToEnd(const std::shared_ptr<AudioClip>& clip) {
  return PlayOneShotSoundToEnd(clip, kSource);
}

// Without a quiz camera the flag is raised right away, because the stages waiting for it would
// otherwise never go on. ZoomCamera does the same with its flag.
void StickerQuizGameManager::MoveCamera(int quizIndex) {
  if (quizCamera) return quizCamera->MoveCamera(quizIndex);
  isCameraMove = true;
}

void StickerQuizGameManager::ZoomCamera(float size) {
  if (quizCamera) return quizCamera->ZoomCamera(size);
  isCameraZoom = true;
}

Object* StickerQuizGameManager::Animal(int keyword) const {
  // Accepts any index, including the -1 that GameStart holds before its first question; callers
  // test for null.
  if (keyword < 0 || keyword >= static_cast<int>(sticker3DObj.size())) return nullptr;
  return sticker3DObj[keyword].Get();
}

void StickerQuizGameManager::SetAnimalPlaying(Object& animal, bool playing) {
  auto* loader = animal.FindBelow<CharacterLoader>();
  Animator* animator = loader ? loader->CharacterAnimator() : nullptr;
  if (!animator) return;
  // The trigger is fired for stopping as well as for starting; the Play value tells the two apart.
  animator->SetTrigger("touch");
  animator->SetBool("Play", playing);
}

std::shared_ptr<Sprite> StickerQuizGameManager::LoadSprite(const std::string& path) {
  auto sprite = Resources::Load<Sprite>(path);
  if (!sprite) Log::Error("{} is not found.", path);
  return sprite;
}

std::shared_ptr<AudioClip> StickerQuizGameManager::LoadAudioClip(const std::string& name) {
  // An empty name means that the row has no such sound and is not logged, unlike a name whose clip
  // cannot be found. Both give null, which PlayEffect ignores.
  if (name.empty()) return nullptr;
  auto clip = Resources::Load<AudioClip>("Sounds/" + name);
  if (!clip) Log::Error("{} is not found.", name);
  return clip;
}

}  // namespace tesslo
