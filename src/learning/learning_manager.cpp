/*
 * Runs the lesson screen: a row of exercise buttons, arrows to the neighbouring lessons and a
 * popup when the lesson is cleared. OnStart finds the lesson by GlobalStateData::lessonID, and
 * Init fills the screen from the content table and the progress held by the data controller. A
 * press on a button looks up the launch, leaves the chosen exercise in GlobalStateData and starts
 * loading its scene. The arrows either reload this scene or run Init again in place, depending on
 * whether asset bundles are in use.
 */
#include "learning/learning_manager.h"

#include <ctime>

#include "books/book_loader.h"
#include "content/bundles/assetbundle_manager.h"
#include "content/bundles/resources.h"
#include "engine/anim/tween.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/store/storage.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "learning/data_controller.h"
#include "learning/datacollection/log_manager.h"
#include "learning/exercise_launch.h"
#include "learning/learning_popups.h"
#include "learning/sequence_manager.h"
#include "profiles/screens/profile_setting_manager.h"
#include "shell/app_manager.h"
#include "shell/boot/loading_manager.h"
#include "shell/debug.h"
#include "shell/global_state_data.h"
#include "shell/message_box_popup.h"
#include "shell/sound_manager.h"
#include "shell/util/common_extension.h"
#include "video/video_data.h"

namespace tesslo {
namespace {

/// How far the buttons start to the side when they slide in, and how long they take.
constexpr float kSlideDistance = 1500;
constexpr float kSlideSeconds = 0.1f;

/// The low 32 bits of the local time in 100-nanosecond ticks from the year 1, which seed the
/// game's chance at each launch.
uint32_t LocalTicks() {
  constexpr int64_t kTicksPerMillisecond = 10'000;
  constexpr int64_t kTicksBeforeUnixEpoch = 621'355'968'000'000'000;
  const int64_t now = Clock::UnixMilliseconds();
  const std::time_t seconds = now / 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  // The offset of the local zone is added in milliseconds before the change to ticks; the cast
  // below then keeps only the low 32 bits, so the seed wraps round.
  const int64_t localMilliseconds = now + int64_t{local.tm_gmtoff} * 1000;
  return static_cast<uint32_t>(localMilliseconds * kTicksPerMillisecond + kTicksBeforeUnixEpoch);
}

// Null when there is no AppManager; the screen then still shows the lesson, with nothing marked as
// cleared.
std::shared_ptr<IDataController> Progress() {
  return AppManager::instance ? AppManager::instance->dataController : nullptr;
}

// One flag for each lesson, such as QuizResultPopupShow_12: 1 once the popup was shown, back to 0
// on a replay.
std::string ResultShownKey(int lessonId) { return fmt::format("QuizResultPopupShow_{}", lessonId); }

}  // namespace

// The buttons.

void LearningExerciseItem::SetItem(int lesson, int64_t content, ExerciseType type, int id) {
  lessonId = lesson;
  contentId = content;
  exerciseType = type;
  exerciseId = id;
  if (comingsoonText) comingsoonText->SetActive(false);
  SetSuccess(false);
  SetImage();
}

// The active text is also what OnClickButton checks to answer with the coming soon message. The
// ids of an earlier SetItem stay as they were.
void LearningExerciseItem::SetEmptyItem() {
  exerciseType = ExerciseType::none;
  if (comingsoonText) comingsoonText->SetActive(true);
}

void LearningExerciseItem::SetImage() {
  const std::string path =
      ExerciseIconPath(exerciseType, exerciseId, GlobalStateData::subjectGroupID);
  std::shared_ptr<Sprite> sprite = path.empty() ? nullptr : Resources::Load<Sprite>(path);
  if (!sprite) {
    Debug::LogError("not found Sprite : {0}", path);
    // The button keeps the picture it had.
    return;
  }
  exerciseImage->sprite = std::move(sprite);
}

bool LearningExerciseItem::IsSuccess() const {
  return successIcon && successIcon->IsActiveInTree();
}

void LearningExerciseItem::SetSuccess(bool success) {
  if (successIcon) successIcon->SetActive(success);
}

// BookLoader::contentId takes the exercise id, while contentsMid takes the content row's key; the
// two are easily swapped.
void LearningExerciseItem::KeepBookContext(const ExerciseRow& row) const {
  BookLoader::bookName = row.fileName;
  BookLoader::lessonId = GlobalStateData::lessonID;
  BookLoader::subjectMid = GlobalStateData::subjectGroupID;
  BookLoader::contentId = exerciseId;
  BookLoader::contentsMid = contentId;
  BookLoader::contentTypeMid = static_cast<int>(exerciseType);
  BookLoader::mid = row.booksMid;
  BookLoader::version = row.version;
  GlobalStateData::selectedFileName = row.fileName;
}

// The checks come first and each can end the press: a coming soon button, a kind or row that is
// not found, no target scene, a bundle that cannot be downloaded. Only after them are the sound,
// the seed and the chosen exercise changed and the loading started.
void LearningExerciseItem::OnClickButton() {
  Debug::Log("OnClickButton : {0}", EnumName(exerciseType));
  if (comingsoonText && comingsoonText->IsActiveInTree()) {
    MessageBoxPopup::ShowMessageBox(ToLocalizedText("POPUP_COMING_SOON"));
    return;
  }
  if (exerciseType == ExerciseType::song) {
    Songs::DataCollectionData::InitChimsyData(lessonId, GlobalStateData::subjectGroupID, exerciseId,
                                              contentId, static_cast<int>(exerciseType),
                                              static_cast<float>(Clock::Now()));
  }
  const std::optional<ExerciseLaunch> launch = FindExerciseLaunch(exerciseType, exerciseId);
  if (!launch) return;
  // Kept before the target is checked, so a row without a scene still leaves its version.
  GlobalStateData::masterdata_version = launch->row.version;
  if (exerciseType == ExerciseType::book) KeepBookContext(launch->row);
  if (!launch->target) return;

  if (AppManager::instance) {
    for (const std::string& bundle : launch->bundles) {
      // One refused bundle ends the press before loading starts, though the version and a book's
      // details are already kept by then.
      if (!AppManager::instance->CanDownload(bundle, {})) return;
    }
  }
  SoundManager::AllStop();
  Random::Seed(LocalTicks());
  // Has to be set before loading starts, as it tells which exercise was chosen.
  GlobalStateData::exerciseInfo = {contentId, exerciseType, exerciseId};
  SequenceManager::ShowStart(true);
  LoadingManager::AddBundleList(launch->bundles);
  LoadingManager::StartLoading(*launch->target);
}

// The screen.

void LearningManager::OnCreate() { ProfileSettingManager::Show(false); }

void LearningManager::OnStart() {
  GlobalStateData::PlayBGM();
  lessonList.clear();
  for (const MasterInfoTessloLesson& lesson : MasterTableTessloLesson::GetDic()) {
    if (lesson.TessloTopicMid == GlobalStateData::subjectID) lessonList.push_back(&lesson);
  }
  lessonDataInfoId = GlobalStateData::lessonID;
  const auto shown = std::ranges::find(lessonList, GlobalStateData::lessonID,
                                       &MasterInfoTessloLesson::TessloLessonMid);
  // -1 for a lesson that is not in the subject's list. Both arrows are then hidden and
  // ChangeLesson does nothing, while the lesson itself is still shown.
  currentLessonIndex =
      shown == lessonList.end() ? -1 : static_cast<int>(shown - lessonList.begin());
  dataController = Progress();
  if (dataController) {
    // Opened straight from the start, the lesson may have no entry yet: it starts with none clear.
    if (MasterTableTessloLesson::GetInfo(lessonDataInfoId)) {
      dataController->DataInfo().GetOrAddDataInfo(lessonDataInfoId);
    }
    dataController->SetOnCompleteContent(Bind(this, &LearningManager::OnCompleteContent));
  }
  // Needs the lesson id, the index and the controller set above; the progress entry must exist
  // too, or a new lesson would have none to read.
  Init();
  if (dataController) dataController->Apply();
}

// Null without a controller or without an entry for the lesson; callers must check it.
LessonDataInfo* LearningManager::ShownLesson() const {
  return dataController ? dataController->DataInfo().GetDataInfo(lessonDataInfoId) : nullptr;
}

void LearningManager::OnCompleteContent(int lessonId, ExerciseInfo exerciseInfo) {
  Debug::Log("OnCompleteContent : {0},{1}={2}", lessonId, EnumName(exerciseInfo.exerciseType),
             exerciseInfo.exerciseID);
}

// LoadData goes first because it counts the shown buttons, which CheckClearExercise reads. The
// chosen exercise is reset last, so nothing stays chosen while the lesson screen is up.
void LearningManager::Init() {
  LoadData();
  CheckEnableButton();
  CheckClearExercise();
  GlobalStateData::exerciseInfo.Reset();
}

void LearningManager::LoadData() {
  std::vector<const MasterInfoContent*> rows;
  for (const MasterInfoContent& row : MasterTableContent::GetDic()) {
    if (row.SubjectMid == GlobalStateData::subjectGroupID && row.LessonIdex == lessonDataInfoId) {
      rows.push_back(&row);
    }
  }
  const LessonDataInfo* progress = ShownLesson();
  int hidden = 0;
  shownCount = 0;
  for (size_t j = 0; j < exerciseItems.size(); ++j) {
    LearningExerciseItem& item = *exerciseItems[j];
    // Button j always shows row j, so an unreleased row leaves its place empty.
    const MasterInfoContent* row = j < rows.size() ? rows[j] : nullptr;
    // A place without a row and one with an unreleased row are both hidden, but only the second
    // counts toward the coming soon picture. With rows open, closed, open and four buttons,
    // buttons 0 and 2 show and hidden is 1.
    if (!row || row->ContentOpen == 0) {
      item.SetEmptyItem();
      item.Owner().SetActive(false);
      if (row) ++hidden;
      continue;
    }
    item.Owner().SetActive(true);
    ++shownCount;
    item.SetItem(lessonDataInfoId, row->ContentMid, static_cast<ExerciseType>(row->ContentTypeMid),
                 row->ContentIdex);
    // Cleared state is looked up by the content row's key, not by the exercise id.
    item.SetSuccess(progress && progress->IsClearExercise(row->ContentMid));
  }
  const MasterInfoTessloLesson* lesson = MasterTableTessloLesson::GetInfo(lessonDataInfoId);
  titleText->text = lesson ? lesson->TesslolessonName : "";
  comingSoonImage->Owner().SetActive(hidden > 0);
  if (hidden > 0) {
    comingSoonImage->sprite = nullptr;
    // The number of hidden exercises picks the picture, so two of them load learning_btn_cs_2. The
    // old sprite was cleared above, so a missing picture does not leave a wrong count on screen.
    const std::string path = fmt::format("ExerciseIcon/learning_btn_cs_{}", hidden);
    comingSoonImage->sprite = Resources::Load<Sprite>(path);
    if (!comingSoonImage->sprite) Debug::LogError("not found Sprite : {0}", path);
  }
}

// With three lessons, index 0 shows only next, 1 shows both and 2 only previous; -1 shows neither.
void LearningManager::CheckEnableButton() {
  prevButton->SetActive(currentLessonIndex >= 1);
  nextButton->SetActive(currentLessonIndex >= 0 &&
                        currentLessonIndex + 1 < static_cast<int>(lessonList.size()));
}

void LearningManager::CheckClearExercise() {
  const LessonDataInfo* entry = ShownLesson();
  // A lesson whose games are all still to come has nothing to celebrate yet.
  if (!entry || shownCount == 0 || !entry->IsClearLesson()) return;
  // The id is copied for the callbacks, which may run after the shown lesson or its entry has
  // changed.
  const int lessonId = entry->id;
  dataController->FinishLesson(Bind(this, [this, lessonId] {
    CheckEnableButton();
    Debug::Log("Clear Lesson : {0}, id = {1}", "True", lessonId);
    const std::string key = ResultShownKey(lessonId);
    // Init runs again on each visit to a cleared lesson, so this flag keeps the popup to one
    // showing until a replay.
    if (Storage::Preferences().GetInt(key) != 0) return;
    Storage::Preferences().SetInt(key, 1);
    quizResultPopup->OnReplay(Bind(this, [this, lessonId] { Replay(lessonId); }));
    quizResultPopup->OnMain([] {
      if (AppManager::instance) AppManager::instance->BeforeSceneChange();
    });
    quizResultPopup->Show();
  }));
}

// Looks the entry up afresh by id, since the popup can be answered long after it was opened.
void LearningManager::Replay(int lessonId) {
  const LessonDataInfo* entry = dataController->DataInfo().GetDataInfo(lessonId);
  if (!entry) return;
  dataController->TryContent(*entry, Bind(this, [this, lessonId] {
    // Lets the popup come again when the lesson is cleared once more. This has to precede Init,
    // which reads the flag if the lesson counts as clear.
    Storage::Preferences().SetInt(ResultShownKey(lessonId), 0);
    Init();
    dataController->Save();
  }));
}

void LearningManager::OnClickPrevButton() {
  Debug::Log("OnClickPrevButton");
  ChangeLesson(currentLessonIndex - 1);
}

void LearningManager::OnClickNextButton() {
  Debug::Log("OnClickNextButton");
  ChangeLesson(currentLessonIndex + 1);
}

void LearningManager::ChangeLesson(int index) {
  // An index of -1 has no neighbours, so it must stop here: adding 1 to it would otherwise open
  // the first lesson.
  if (currentLessonIndex < 0 || index < 0 || index >= static_cast<int>(lessonList.size())) return;
  const bool isNext = index > currentLessonIndex;
  const int lessonId = lessonList[index]->TessloLessonMid;
  // The index moves only once the lesson is shown in place; a reload finds it anew.
  const Action shown = Bind(this, [this, index, isNext, lessonId] {
    currentLessonIndex = index;
    lessonDataInfoId = lessonId;
    MoveAnimation(isNext);
    Init();
  });
  // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks): the analyser loses the copied closure.
  const Action show = Bind(this, [this, lessonId, shown] { LoadPageData(lessonId, shown); });
  // Without a controller there is no progress to open, so the lesson is shown at once. Otherwise
  // the entry is made first and showing waits for OpenLesson to call back.
  if (!dataController) return show();
  dataController->DataInfo().GetOrAddDataInfo(lessonId);
  dataController->OpenLesson(lessonId, show);
}

// With asset bundles the whole scene is loaded again and onFinished is not called; OnStart then
// finds the lesson by the id set in the loading callback. Without them the id is set here and
// onFinished updates the screen in place.
void LearningManager::LoadPageData(int lessonId, const Action& onFinished) {
  if (AssetbundleManager::useAssetbundle) {
    LoadingManager::ClearBundleList();
    LoadingManager::StartLoading(SceneLevel::LearningScene,
                                 [lessonId] { GlobalStateData::lessonID = lessonId; });
    return;
  }
  GlobalStateData::lessonID = lessonId;
  if (onFinished) onFinished();
}

void LearningManager::MoveAnimation(bool isNext) {
  if (!contentObject || !contentObject->Parent()) return;
  Vec3 position = contentObject->LocalPosition();
  // The next lesson starts at x = 1500 and the previous one at -1500; both slide to 0 in a tenth
  // of a second.
  position.x = isNext ? kSlideDistance : -kSlideDistance;
  contentObject->SetLocalPosition(position);
  Tweens::MoveLocal(*contentObject, Tweens::Axis::X, 0, kSlideSeconds);
}

// The test launcher.

void SetupExericeseInfo::OnStart() {
  if (auto* button = Owner().Get<Button>()) {
    button->onClick.Add(this, &SetupExericeseInfo::SetExerciseInfo);
  }
}

void SetupExericeseInfo::SetExerciseInfo() {
  SoundManager::AllStop();
  SequenceManager::ShowStart(true);
  // Exercises started from this launcher are not logged; nothing here turns the log on again.
  if (LogManager::instance) LogManager::instance->logEnabled = false;
  // The content id is 0 because the exercise is picked by hand and not from a content row.
  GlobalStateData::exerciseInfo = {0, exerciseType, exerciseID};
}

}  // namespace tesslo
