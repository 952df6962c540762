/*
 * Runs one round of the puzzle as a chain of tasks. OnCreate finds the row and starts Play, which
 * waits for the intro, draws a keyword and builds its quest. FinishConstruction counts the placed
 * parts, and the last one starts FinishRoutine, which brings the burst, the model and the buttons.
 * The drawn currentAnswerIndex ties the row's text, sound and model lists together, and
 * nextCameraIndex carries the camera's station from one move to the next. OnDestroy writes the
 * result from isFinishAllGame.
 */
#include "games/construction/construction_manager.h"

#include "content/bundles/resources.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/common/exercise_game.h"
#include "games/common/exercise_helper.h"
#include "games/construction/construction_records.h"
#include "learning/datacollection/common_data_collection_manager.h"
#include "learning/sequence_manager.h"
#include "shell/app_manager.h"
#include "shell/loading_popup.h"
#include "shell/sound_manager.h"
#include "shell/util/sound_shortcuts.h"

namespace tesslo::Construction {
namespace {

using Records = CommonDataCollectionManager;

constexpr char kRowName[] = "MasterTableCommonConstruction";
constexpr int kVoiceSource = 0;
constexpr int kMusicSource = 1;
constexpr float kCompleteWait = 1;
constexpr float kFastMove = 3;
constexpr float kSlowMove = 1;
constexpr float kBeforeBurst = 1;
constexpr float kAfterBurst = 0.2f;
constexpr float kModelSettles = 1;
/// World units and degrees from a station that count as there.
constexpr float kStationReached = 0.1f;

}  // namespace

void ConstructionManager::OnCreate() {
  instance = this;
  rotation = Vec3(0);
  canClick = false;
  lineDataCollection = Owner().Get<LineDataCollection>();
  ShowKeywordButton(false);
  ShowCompleteButton(false);
  if (Object* hand = HandParent()) {
    if (auto* image = hand->FindBelow<Image>(Search::All)) image->SetEnabled(false);
  }
  if (backButton) backButton->onBack.Add(this, [this] { Leave(); });

  Log::Info("LoadData");
  exerciseId = GlobalStateData::exerciseInfo.exerciseID;
  constructionData = FindExerciseRow<MasterInfoCommonConstruction>(kRowName);
  // Without a row constructionData stays null, so no task starts and OnDestroy records nothing.
  if (!constructionData) return LeaveExercise();
  StartTask(Play());
}

void ConstructionManager::OnStart() {
  // The cameras of the scene are enabled by now.
  Object* station = Station(0);
  Camera* camera = Camera::Main();
  if (!station || !camera) return;
  // The stations are children of the camera, so their local values are used as the world pose:
  // their own world position would travel along with the camera.
  camera->Owner().SetWorldPosition(station->LocalPosition());
  camera->Owner().SetWorldRotation(station->LocalRotation());
  // MoveCamera blends on from these Euler angles and does not read them back from the camera.
  cameraAngles = station->LocalEuler();
}

Task ConstructionManager::Play() {
  co_await LoadingPopup::Show();
  CheckTutorial();
  GlobalStateData::masterdata_version = constructionData->Version;
  const Completion<> introOver;
  SequenceManager::SetSequence(SequenceManager::CharacterIndex::bibbet,
                               constructionData->IntroSentence, constructionData->OutroSentence,
                               constructionData->IntroSentenceAudio,
                               constructionData->OutroSentenceAudio, introOver);
  LoadingPopup::Hide();
  // The popup is gone by now so that the intro can be seen; the puzzle is built only once it is
  // over.
  co_await introOver;
  InitailizeConstruction();
}

void ConstructionManager::CheckTutorial() {
  // Without an app manager the helper answers false, so that case is decided here: a scene opened
  // on its own shows the tutorial.
  isTutorial = !AppManager::instance || ExerciseHelper::IsUnclearedInStartedLesson();
}

void ConstructionManager::InitailizeConstruction() {
  const std::vector<std::string>& keywords = constructionData->KeywordText;
  if (keywords.empty()) {
    Log::Error("{} {} has no keyword", kRowName, exerciseId);
    PlaySound(constructionData->BackgroundMusic, true, kMusicSource);
    return;
  }
  // The upper bound is never drawn: with 3 keywords the index is 0, 1 or 2.
  currentAnswerIndex = Random::Int(0, static_cast<int>(keywords.size()));
  keyword = KeywordName(keywords[currentAnswerIndex]);
  const int counted = CountKeywordParts(constructionData->KeywordImage, keyword);

  const std::string path =
      fmt::format("Construction_{}/Quest_{}", exerciseId, JoinedKeyword(keyword));
  Log::Info("Keyword : {}", keyword);
  // The music plays with or without a puzzle, so a broken quest still sounds like the workshop.
  PlaySound(constructionData->BackgroundMusic, true, kMusicSource);
  const auto questTemplate = Resources::Load<Template>(path);
  if (!questTemplate) {
    Log::Error("No quest prefab    ID : {}", exerciseId);
    return;
  }
  Object& made = questTemplate->Instantiate(stage.Get());
  quest = made.Get<ConstructionQuest>();
  if (!quest) {
    Log::Error("{} has no ConstructionQuest", path);
    return;
  }
  const int places = static_cast<int>(quest->Answers().size());
  const PartCount parts = PartsToPlace(counted, places);
  if (parts.mismatch) {
    Log::Warning(
        "{} counts {} part pictures for \"{}\" but its quest has {} places; the places "
        "count",
        kRowName, counted, keyword, places);
  }
  allAnswerCount = parts.count;
}

void ConstructionManager::PlayKeywordSound() {
  // Effects play on this source as well, so a press during one is dropped, and nothing is recorded
  // for it.
  if (SoundManager::IsPlaying(kVoiceSource)) return;
  Log::Info("PlayKeywordSound");
  const std::string sound =
      SoundAt(constructionData->KeywordAudio, currentAnswerIndex, "KeywordAudio");
  if (sound.empty()) return;
  PlayOneShotSound(sound, kVoiceSource);
  Records::AudioPlayed(TextAt(constructionData->KeywordText, currentAnswerIndex, "KeywordText"));
}

void ConstructionManager::PlayEffectSound(SoundEffect type) {
  const std::string sound =
      SoundAt(constructionData->EffectAudio, static_cast<int>(type), "EffectAudio");
  if (!sound.empty()) PlayOneShotSound(sound, kVoiceSource);
}

void ConstructionManager::FinishConstruction() {
  ++answerCounter;
  // Equality lets the finish start only once: with 3 places the third call goes on, and a fourth
  // would not. Without a quest the total stays 0, which the counter has already passed here.
  if (answerCounter != allAnswerCount) return;
  Log::Info("Finish game");
  if (quest) quest->SetNextTimeState();
  StartTask(FinishRoutine());
}

Task ConstructionManager::FinishRoutine() {
  PlayEffectSound(SoundEffect::Complete);
  co_await Seconds(kCompleteWait);
  // Started without waiting, so the backdrop fades while the camera moves to station 1.
  StartTask(FadeBackdrop(kFastMove));
  co_await MoveCamera(kFastMove);
  co_await Seconds(kBeforeBurst);
  // The quest goes just before the burst, and the model comes 0.2 seconds after it, so the effect
  // covers the change.
  if (quest) quest->Owner().SetActive(false);
  if (boomEffect) boomEffect->Play();
  PlayEffectSound(SoundEffect::Boom);
  co_await Seconds(kAfterBurst);
  ShowModel();
  co_await Seconds(kModelSettles);
  co_await MoveCamera(kSlowMove);
  // Reaching the goal is recorded here, but the exercise counts as complete only after the
  // complete button.
  Records::GoalAchieved();
  ShowKeywordButton(true);
  ShowCompleteButton(true);
}

void ConstructionManager::ShowModel() {
  const std::string name =
      TextAt(constructionData->Keyword3dOBJ, currentAnswerIndex, "Keyword3dOBJ");
  const std::string path = fmt::format("Construction_{}/{}", exerciseId, name);
  const auto model = name.empty() ? nullptr : Resources::Load<Template>(path);
  if (!model) {
    Log::Error("No construction model {}", path);
    // FinishRoutine goes on without a model, so the child still gets the buttons.
    return;
  }
  Object& made = model->Instantiate(stage.Get());
  keyword3DObject = made.Get<ConstructionObject>();
  // Taps and TurnModel work through this component, so a template that lacks it is given one.
  if (!keyword3DObject) keyword3DObject = &made.Add<ConstructionObject>();
}

Object* ConstructionManager::Station(int index) const {
  const Camera* camera = Camera::Main();
  return camera ? camera->Owner().FindChild(fmt::format("pos{}", index)) : nullptr;
}

Task ConstructionManager::MoveCamera(float speed) {
  // Counts up before the lookup: OnStart used station 0, so the two moves of the finish go to 1
  // and 2. A missing station uses up its number and ends the move at once.
  ++nextCameraIndex;
  const Object* station = Station(nextCameraIndex);
  if (!station) co_return;
  PlayEffectSound(SoundEffect::ChangeView);
  const Vec3 targetPosition = station->LocalPosition();
  const Vec3 targetAngles = station->LocalEuler();
  while (true) {
    // Fetched anew each frame, since the camera may have gone during the wait.
    Camera* camera = Camera::Main();
    if (!camera) co_return;
    Object& view = camera->Owner();
    // The share of the remaining way covered in this frame. At speed 3 and a frame of 0.02 seconds
    // it is 0.06, so the camera slows as it nears the station and needs kStationReached to end the
    // loop.
    const float factor = speed * Clock::Delta();
    view.SetWorldPosition(Lerp(view.WorldPosition(), targetPosition, factor));
    cameraAngles = BlendAngles(cameraAngles, targetAngles, factor);
    view.SetWorldRotation(FromEuler(cameraAngles));
    const bool there = glm::distance(view.WorldPosition(), targetPosition) <= kStationReached;
    if (there && AnglesNear(cameraAngles, targetAngles, kStationReached)) co_return;
    co_await NextFrame();
  }
}

Task ConstructionManager::FadeBackdrop(float speed) {
  if (!paintRender) {
    Log::Warning("No paint renderer");
    co_return;
  }
  // The fade starts from 1 whatever the material holds, and the first change comes a frame later.
  float alpha = 1;
  while (alpha > 0) {
    co_await NextFrame();
    // The renderer may have been destroyed during the wait.
    if (!paintRender) co_return;
    alpha = FadeStep(alpha, Clock::Delta() * speed);
    paintRender->OwnMaterial().floats["_Alpha"] = alpha;
  }
}

void ConstructionManager::OnUpdate() { TurnModel(); }

void ConstructionManager::TurnModel() {
  if (!Input::IsHeld() || !keyword3DObject || isFinishAllGame) return;
  const std::vector<Touch>& touches = Input::Touches();
  if (!touches.empty()) {
    const float moved = touches.front().delta.x;
    deltaPos = std::clamp(moved, -1.0f, 1.0f);
    // A finger that rests turns nothing. Without touches, as with a mouse, the pointer axis alone
    // decides.
    if (moved == 0) return;
  }
  // An axis of 0.5 at the default sensitivity of 2.4 gives -1.2. Multiplied on the right below, it
  // turns the model about its own upright axis, on top of the turns so far.
  rotation.y = -(Input::PointerAxis().x * sensitivity);
  Object& model = keyword3DObject->Owner();
  model.SetLocalRotation(model.LocalRotation() * FromEuler(rotation));
}

Object* ConstructionManager::HandParent() const {
  return canvas ? canvas->FindChild("HandParent") : nullptr;
}

void ConstructionManager::ShowKeywordButton(bool show) {
  Object* button = canvas ? canvas->FindChild("KeywordButton") : nullptr;
  if (!button) {
    Log::Warning("No keyword button object pz check");
    return;
  }
  // OnCreate hides the button before the row is known, so text, record and listener wait for the
  // real showing.
  if (show && constructionData) {
    const std::string text =
        TextAt(constructionData->KeywordText, currentAnswerIndex, "KeywordText");
    Records::TextDisplayed(text);
    if (auto* click = button->Get<Button>())
      click->onClick.Add(this, [this] { PlayKeywordSound(); });
    if (Object* label = button->FindChild("Text")) {
      if (auto* words = label->Get<Text>()) words->SetText(text);
    }
  }
  button->SetActive(show);
}

void ConstructionManager::ShowCompleteButton(bool show) {
  Object* button = canvas ? canvas->FindChild("CompleteButton") : nullptr;
  if (!button) {
    Log::Warning("No complete button object pz check");
    return;
  }
  if (show) {
    if (auto* click = button->Get<Button>()) {
      click->onClick.Add(this, [this, click = Ref<Button>(click)] {
        // One press only: a second would end the exercise twice.
        if (click) click->onClick.Clear();
        StartTask(Complete());
      });
    }
  }
  button->SetActive(show);
}

Task ConstructionManager::Complete() {
  co_await LoadingPopup::Show();
  // Set only once the popup is up; from here on the model no longer turns or takes taps, and
  // OnDestroy reports a completed exercise.
  isFinishAllGame = true;
  ShowCompleteButton(false);
  SequenceManager::S_Outro(std::nullopt, 0);
  LoadingPopup::Hide();
}

// Runs from the back button's onBack, before the scene changes, so no routine plays another sound
// or moves the camera on the way out.
void ConstructionManager::Leave() {
  Log::Info("BackButton");
  SoundManager::AllStop();
  StopAllTasks();
}

void ConstructionManager::OnDestroy() {
  // The one place where the result is written, whether the child finished or went back early.
  if (constructionData) {
    ConstructionHelper::ConstructionFinishDataCollection(constructionData->Version,
                                                         isFinishAllGame);
  }
  // Another manager may have taken over the instance already; it must not be cleared then.
  if (instance.Get() == this) instance = nullptr;
}

}  // namespace tesslo::Construction
