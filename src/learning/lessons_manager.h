/// The lesson list of the chosen topic: big picture cards on pages that turn by swipe or by the
/// arrows. A card opens its lesson in the progress store and goes on to the learning screen.
#pragma once

#include "engine/scene/component.h"

namespace tesslo {

class Template;
class Text;
struct MasterInfoTessloLesson;
struct MasterInfoTessloTopic;

/// One lesson's card.
class LessonsItem : public Component {
 public:
  int ID() const { return id; }

  void UpdateItem(const MasterInfoTessloLesson& info);
  void OnClickButton();

  /// The lesson's key; the scene's value stands until the list sets it.
  int id = 0;
  /// Shows the lesson's name.
  Ref<Text> nameText;

  TESSLO_DESCRIBE(LessonsItem, (Component), id, nameText, OnClickButton)

 private:
  void OnCreate() override;
};

/// The pages of one topic's lesson cards, of which one shows at a time.
class LessonsItemGroup : public Component {
 public:
  const std::vector<Ref<LessonsItem>>& LessonsItems() const { return lessonsItems; }
  const std::vector<Ref<Object>>& Pages() const { return pages; }
  float Distance() const { return distance; }
  float DragTime() const { return dragTime; }
  int CurrentPage() const { return currentPage; }
  int ItemCount() const { return static_cast<int>(lessonsItems.size()); }
  bool IsPrevPage() const { return currentPage > 0; }
  bool IsNextPage() const { return currentPage < static_cast<int>(pages.size()) - 1; }
  void OnBeginMove(Action action) { onBeginMove = std::move(action); }
  void OnCompleteMove(Action action) { onCompleteMove = std::move(action); }

  void UpdateItem(int index, const MasterInfoTessloLesson& dataInfo);
  /// Whether the pointer let go in this frame ends a swipe, which then turns the page and taps no
  /// card.
  bool IsSwipeRelease() const;
  /// Shows that page alone, at once.
  void SetPage(int page);
  void NextMove();
  void PrevMove();
  void MovePage(int prevIndex, int nextIndex, float prevPosition, float nextPosition,
                float delayTime);
  /// The time within which a release still counts as a swipe.
  Task DragTimeCheck();

  /// The cards of all pages, in lesson order.
  std::vector<Ref<LessonsItem>> lessonsItems;
  std::vector<Ref<Object>> pages;
  /// The shortest swipe, in screen pixels.
  float distance = 10;
  float dragTime = 1;
  Action onBeginMove;
  Action onCompleteMove;
  int currentPage = 0;
  bool moving = false;
  float beginX = 0;
  /// Set while a swipe may still end.
  std::optional<TaskHandle> dragRoutine;
  float baseXPosition = 0;

  TESSLO_DESCRIBE(LessonsItemGroup, (Component), lessonsItems, pages, distance, dragTime, NextMove,
                  PrevMove)

 private:
  // Where a page goes out to and comes in from; the two ways are not mirrored.
  static constexpr float kLeftOut = -2000;
  static constexpr float kRightIn = 950;
  static constexpr float kMoveSeconds = 0.3f;

  void OnCreate() override;
  void OnUpdate() override;
};

class LessonsManager : public Component {
 public:
  Text* TitleText() const { return titleText.Get(); }
  const std::vector<std::shared_ptr<Template>>& LessonsItemGroupInstanceList() const {
    return lessonsItemGroupInstanceList;
  }
  Object* ItemGroupRoot() const { return itemGroupRoot.Get(); }
  Object* PrevButton() const { return prevButton.Get(); }
  Object* NextButton() const { return nextButton.Get(); }

  void OnClickPrevButton();
  void OnClickNextButton();
  /// Straight to the learning screen, without the loading scene.
  void SelectLessons();
  /// Makes the page template of the topic; none for a topic without one.
  void FindItemGroupInstance();
  void DisplayPanel();
  /// Shows the page arrows that lead somewhere.
  void CheckMoveButton();

  Ref<Text> titleText;
  /// One per topic: 8, 9 and 10.
  std::vector<std::shared_ptr<Template>> lessonsItemGroupInstanceList;
  Ref<Object> itemGroupRoot;
  Ref<Object> prevButton;
  Ref<Object> nextButton;
  const MasterInfoTessloTopic* topicInfo = nullptr;
  std::vector<const MasterInfoTessloLesson*> lessonList;
  Ref<LessonsItemGroup> itemGroup;

  TESSLO_DESCRIBE(LessonsManager, (Component), titleText, lessonsItemGroupInstanceList,
                  itemGroupRoot, prevButton, nextButton, OnClickPrevButton, OnClickNextButton,
                  SelectLessons)

 private:
  /// The topic of the first page template.
  static constexpr int kFirstTopic = 8;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void LoadData();
};

}  // namespace tesslo
