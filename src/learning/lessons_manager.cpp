/*
 * Lets a child pick a lesson from pages of cards that slide sideways. LoadData takes the topic
 * from GlobalStateData, creates that topic's page group, fills its cards and shows the remembered
 * page. Swipes and the arrow buttons both end in NextMove or PrevMove, and the moving flag holds
 * off further input until the slide lands. A card's press opens the lesson in the progress store
 * and changes scene only from the callback.
 */
#include "learning/lessons_manager.h"

#include <cmath>

#include "content/masterdata/tables/course_tables.h"
#include "engine/anim/tween.h"
#include "engine/input/input.h"
#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "learning/data_controller.h"
#include "profiles/screens/profile_setting_manager.h"
#include "shell/app_manager.h"
#include "shell/boot/loading_manager.h"
#include "shell/debug.h"
#include "shell/global_state_data.h"
#include "shell/util/engine_extension.h"

namespace tesslo {
namespace {

/// Slides the object's local x there, landing on whole units on the way.
Tween SlideX(Object& page, float x, float seconds) {
  return Tweens::To(
      page, [&page] { return page.LocalPosition().x; },
      [&page](float at) {
        // Read again at each step, so y and z keep whatever value they have by then; only x is
        // rounded, 12.6 to 13 for example.
        const Vec3 position = page.LocalPosition();
        page.SetLocalPosition({std::round(at), position.y, position.z});
      },
      x, seconds);
}

void PlaceX(Object& page, float x) {
  const Vec3 position = page.LocalPosition();
  page.SetLocalPosition({x, position.y, position.z});
}

}  // namespace

// A card.

void LessonsItem::OnCreate() {
  if (auto* button = Owner().Get<Button>()) button->onClick.Add(this, &LessonsItem::OnClickButton);
}

void LessonsItem::UpdateItem(const MasterInfoTessloLesson& info) {
  id = info.TessloLessonMid;
  if (nameText) nameText->text = info.TesslolessonName;
}

void LessonsItem::OnClickButton() {
  Debug::Log("OnClickButton");
  const LessonsItemGroup* group = Owner().FindAbove<LessonsItemGroup>();
  // Letting go at the end of a swipe can also click the card under the pointer. Both checks are
  // needed because either side may see the release first: moving covers a slide that has already
  // begun, IsSwipeRelease one that has not.
  if (group && (group->moving || group->IsSwipeRelease())) return;
  if (!AppManager::instance || !AppManager::instance->dataController) {
    Debug::LogWarning("no lesson progress to open lesson {} in", id);
    return;
  }
  // Copied so that the callback does not depend on this card. The lesson id must be set before
  // loading starts the learning scene.
  const int lesson = id;
  AppManager::instance->dataController->OpenLesson(lesson, [lesson] {
    GlobalStateData::lessonID = lesson;
    LoadingManager::ClearBundleList();
    LoadingManager::StartLoading(SceneLevel::LearningScene);
  });
}

// The pages.

void LessonsItemGroup::OnCreate() {
  // Taken before any slide, as the resting place for every page that comes in later.
  if (!pages.empty() && pages.front()) baseXPosition = pages.front()->LocalPosition().x;
}

void LessonsItemGroup::OnUpdate() {
  if (moving || CommonGlobalStateData::IsPopupScene()) return;
  if (Input::WasPressed()) {
    beginX = Input::PointerPosition().x;
    dragRoutine = StartTask(DragTimeCheck());
  } else if (IsSwipeRelease()) {
    // A drag to the left brings the next page: pressed at 500 and released at 300 goes forward.
    Input::PointerPosition().x < beginX ? NextMove() : PrevMove();
  }
}

bool LessonsItemGroup::IsSwipeRelease() const {
  // The drag counts only while its time window is open and once it is longer than distance. A slow
  // drag finds dragRoutine already reset and does nothing.
  return Input::WasReleased() && dragRoutine &&
         std::abs(Input::PointerPosition().x - beginX) > distance;
}

Task LessonsItemGroup::DragTimeCheck() {
  co_await Seconds(dragTime);
  // Also when a later press opened a window of its own: the earliest one decides.
  dragRoutine.reset();
}

void LessonsItemGroup::UpdateItem(int index, const MasterInfoTessloLesson& dataInfo) {
  if (index < 0 || index >= ItemCount() || !lessonsItems[index]) return;
  lessonsItems[index]->UpdateItem(dataInfo);
}

void LessonsItemGroup::SetPage(int page) {
  // Without pages the upper bound below would be -1, under the lower one, which std::clamp does
  // not allow.
  if (pages.empty()) return;
  // The remembered page may come from a topic with more pages: page 4 of a group with three
  // becomes 2, the last.
  currentPage = std::clamp(page, 0, static_cast<int>(pages.size()) - 1);
  for (int i = 0; i < std::ssize(pages); ++i) {
    if (pages[i]) pages[i]->SetActive(i == currentPage);
  }
}

void LessonsItemGroup::NextMove() {
  if (!IsNextPage()) return;
  MovePage(currentPage, currentPage + 1, kLeftOut, kRightIn, kMoveSeconds);
  // The page number changes as the slide begins, before onBeginMove, so the arrows are set for the
  // page coming in.
  currentPage += 1;
  CallIfSet(onBeginMove);
}

void LessonsItemGroup::PrevMove() {
  if (!IsPrevPage()) return;
  MovePage(currentPage, currentPage - 1, kRightIn, kLeftOut, kMoveSeconds);
  currentPage -= 1;
  CallIfSet(onBeginMove);
}

// Slides one page out to prevPosition while the other enters from nextPosition and stops at
// baseXPosition. The indices must be valid, since at() throws otherwise. The flag moving drops
// only when the incoming page lands.
void LessonsItemGroup::MovePage(int prevIndex, int nextIndex, float prevPosition,
                                float nextPosition, float delayTime) {
  Object* leaving = pages.at(prevIndex);
  Object* coming = pages.at(nextIndex);
  if (!leaving || !coming) return;
  moving = true;
  SlideX(*leaving, prevPosition, delayTime).OnComplete([page = Ref<Object>(leaving)] {
    if (page) page->SetActive(false);
  });
  coming->SetActive(true);
  PlaceX(*coming, nextPosition);
  SlideX(*coming, baseXPosition, delayTime).OnComplete(Bind(this, [this] {
    moving = false;
    CallIfSet(onCompleteMove);
  }));
}

// The screen.

void LessonsManager::OnCreate() { ProfileSettingManager::Show(false); }

void LessonsManager::OnStart() { LoadData(); }

void LessonsManager::OnDestroy() {
  // DisplayPanel reads this when the screen is next built, so the child returns to the same page.
  if (itemGroup) GlobalStateData::currentLessonPageIndex = itemGroup->currentPage;
}

void LessonsManager::LoadData() {
  GlobalStateData::PlayBGM();
  const int topic = GlobalStateData::subjectID;
  topicInfo = MasterTableTessloTopic::GetInfo(topic);
  lessonList.clear();
  for (const MasterInfoTessloLesson& row : MasterTableTessloLesson::GetDic()) {
    if (row.TessloTopicMid == topic) lessonList.push_back(&row);
  }
  // Must come before the loop, which fills the cards of the group made here.
  FindItemGroupInstance();

  IDataController* progress =
      AppManager::instance ? AppManager::instance->dataController.get() : nullptr;
  for (int i = 0; i < std::ssize(lessonList); ++i) {
    const MasterInfoTessloLesson& row = *lessonList[i];
    // Every lesson of the topic gets a progress entry, even one without a card; the check keeps
    // existing entries from being added again.
    if (progress && !progress->DataInfo().IsDataInfo(row.TessloLessonMid)) {
      progress->DataInfo().AddDataInfo(LessonDataInfo(row.TessloLessonMid));
    }
    if (itemGroup && topicInfo && i < itemGroup->ItemCount()) itemGroup->UpdateItem(i, row);
  }
  if (titleText) titleText->text = topicInfo ? topicInfo->TesslotopicName : "";
  DisplayPanel();
}

void LessonsManager::FindItemGroupInstance() {
  // Topics are numbered from kFirstTopic, so the topic two above it takes the third entry of the
  // list.
  const int index = GlobalStateData::subjectID - kFirstTopic;
  if (index < 0 || index >= std::ssize(lessonsItemGroupInstanceList) ||
      !lessonsItemGroupInstanceList[index]) {
    Debug::LogError("no lesson pages for topic {}", GlobalStateData::subjectID);
    return;
  }
  if (!itemGroupRoot) return;
  Object& made = lessonsItemGroupInstanceList[index]->Instantiate(itemGroupRoot.Get());
  ResetTransform(made);
  itemGroup = made.Get<LessonsItemGroup>();
  if (itemGroup) itemGroup->OnBeginMove(Bind(this, [this] { CheckMoveButton(); }));
}

void LessonsManager::DisplayPanel() {
  if (itemGroup) itemGroup->SetPage(GlobalStateData::currentLessonPageIndex);
  CheckMoveButton();
}

void LessonsManager::CheckMoveButton() {
  // Without a page group both arrows are hidden.
  if (prevButton) prevButton->SetActive(itemGroup && itemGroup->IsPrevPage());
  if (nextButton) nextButton->SetActive(itemGroup && itemGroup->IsNextPage());
}

void LessonsManager::OnClickPrevButton() {
  Debug::Log("OnClickPrevButton");
  // PrevMove does not check moving itself, so a press during a slide has to be stopped here.
  if (itemGroup && !itemGroup->moving) itemGroup->PrevMove();
}

void LessonsManager::OnClickNextButton() {
  Debug::Log("OnClickNextButton");
  if (itemGroup && !itemGroup->moving) itemGroup->NextMove();
}

void LessonsManager::SelectLessons() {
  if (AppManager::instance) AppManager::instance->NextSceneChange(SceneLevel::LearningScene);
}

}  // namespace tesslo
