/// A paged strip of cards: arrows glide it until the third new card reaches the middle, dots show
/// the page, and the card clicked last is brought back when the screen is opened again.
#pragma once

#include "engine/ui/slider.h"
#include "shell/widgets/loop_scroll_views.h"

namespace tesslo {

class Image;
class Sprite;
class Text;

namespace Quillmere::LoopScroll {

/// Where a cell is: its item, and its middle's x on the screen.
struct LoopScrollItemCoordInfo {
  int index = 0;
  float x = 0;
};

/// One card. It learns its item from the list.
class LoopScrollItem : public Component {
 public:
  virtual void OnClickItem();
  virtual void ScrollCellIndex(int value) { index = value; }
  LoopScrollItemCoordInfo FindInfo() const;

  int index = 0;

  TESSLO_DESCRIBE(LoopScrollItem, (Component), index, OnClickItem, ScrollCellIndex)
};

class LoopScrollManager : public Component {
 public:
  /// The card clicked last, over every screen; -1 for none.
  static inline int PreviousIndex = -1;
  static void ApplyPreviousIndex(int value) { PreviousIndex = value; }
  static void ResetPreviousIndex() { PreviousIndex = -1; }

  virtual void InitList() {}
  /// Fills the strip from the first card, then goes back to the card clicked last.
  virtual void InitScroll();
  virtual void AwakeNext() {}

  void InitDot();
  void OnClickLeft();
  void OnClickRight();
  void UpdateCenterCount();
  void ResetCenterInfo();
  void DisplayDot();
  void InitPreviousIndex();

  Scrollbar* Bar() const { return scrollbar; }
  LoopHorizontalWuzzScrollRect* Scroll() const { return scroll; }
  Object* Grid() const { return grid; }
  Object* PageDotRoot() const { return pageDotRoot; }
  Object* PageDot() const { return pageDot; }
  Object* ItemPrefab() const { return itemPrefab; }
  const std::shared_ptr<Sprite>& FreeSprite() const { return freeSprite; }

  /// Cards on the first screen: one clicked among them needs no scrolling back.
  int FirstScreenCount = 3;
  /// A glide stops once more new cards than this have reached the middle.
  int AutoDragCount = 2;
  /// How near the middle, in pixels, a card counts as there.
  float CenterRange = 100;
  /// In pixels; taken when the manager is made.
  int HalfWidth = 0;

  Ref<LoopHorizontalWuzzScrollRect> scroll;
  Ref<Scrollbar> scrollbar;
  Ref<Object> grid;
  Ref<Object> pageDotRoot;
  Ref<Object> pageDot;
  Ref<Object> itemPrefab;
  std::shared_ptr<Sprite> freeSprite;
  /// Scrollbar units a second.
  float autoScrollSpeed = 1;

  TESSLO_DESCRIBE(LoopScrollManager, (Component), FirstScreenCount, AutoDragCount, CenterRange,
                  scroll, scrollbar, grid, pageDotRoot, pageDot, itemPrefab, freeSprite,
                  autoScrollSpeed, OnClickLeft, OnClickRight)

 protected:
  void OnCreate() override;

 private:
  Task Glide(float towards);
  Task ReturnToPrevious();
  std::vector<LoopScrollItemCoordInfo> Cards() const;

  std::vector<Ref<Object>> pageDotBGs_;
  float pageUnit_ = 1;
  int currentCenterIndex_ = -1;
  bool enableClick_ = true;
  int centerCount_ = 0;
};

/// What the sample shows on a card.
struct SampleLoopScrollInfo {
  std::shared_ptr<Sprite> sprite;
  int value = 0;

  TESSLO_DESCRIBE(SampleLoopScrollInfo, (), sprite, value)
};

/// How a screen uses the strip: a list of cards to show.
class SampleLoopScrollManager : public LoopScrollManager {
 public:
  static inline Ref<SampleLoopScrollManager> instance;

  void InitList() override { InitScroll(); }
  void InitScroll() override;
  void AwakeNext() override { instance = this; }

  std::vector<SampleLoopScrollInfo> infos;

  TESSLO_DESCRIBE(SampleLoopScrollManager, (LoopScrollManager), infos)

 private:
  void OnStart() override { InitList(); }
};

class SampleLoopScrollItem : public LoopScrollItem {
 public:
  void OnClickItem() override;
  void ScrollCellIndex(int value) override;

  Ref<Image> image;
  Ref<Text> indexText;

  TESSLO_DESCRIBE(SampleLoopScrollItem, (LoopScrollItem), image, indexText)
};

}  // namespace Quillmere::LoopScroll

using Quillmere::LoopScroll::LoopScrollItem;
using Quillmere::LoopScroll::LoopScrollManager;
using Quillmere::LoopScroll::SampleLoopScrollItem;
using Quillmere::LoopScroll::SampleLoopScrollManager;

}  // namespace tesslo
