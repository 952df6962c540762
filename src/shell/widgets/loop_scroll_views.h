/// The app's recycling lists. The two Vesk lists scroll only from a number of items on, as the
/// kid-profile lists want; the Wuzz strip makes its cells a little before the view reaches them.
#pragma once

#include "engine/ui/loop_scroll_rect.h"

namespace tesslo {

class VeskVerticalScrollView : public LoopScrollRect {
 public:
  VeskVerticalScrollView() { direction = Direction::Vertical; }

  /// Leaves the cells as they are.
  void SetScrollViewCount(int count) { totalCount = count; }
  /// Scrolls only with `verticalApplyCount` items or more.
  void VerticalApplyScrollBar() { vertical = totalCount >= verticalApplyCount; }
  void OnRrill(int offset) { RefillCells(offset); }
  void OnRefreshCell() { RefreshCells(); }

  int verticalApplyCount = 0;

  TESSLO_DESCRIBE(VeskVerticalScrollView, (LoopScrollRect), verticalApplyCount, OnRrill,
                  OnRefreshCell)

 private:
  void OnStart() override { RefillCells(0); }
};

class VeskHorizontalScrollView : public LoopScrollRect {
 public:
  VeskHorizontalScrollView() { direction = Direction::Horizontal; }

  /// Makes the cells afresh from the first item.
  void SetScrollViewCount(int count);
  /// Scrolls only with `horizontalApplyCount` items or more, and makes the cells afresh.
  void HorizontalApplyScrollBar();
  void OnRrill(int offset) { RefillCells(offset); }
  void OnRefreshCell() { RefreshCells(); }

  int horizontalApplyCount = 0;

  TESSLO_DESCRIBE(VeskHorizontalScrollView, (LoopScrollRect), horizontalApplyCount, OnRrill,
                  OnRefreshCell)

 private:
  void OnStart() override { RefillCells(0); }
};

/// A sideways list that makes a new end cell while the last one still reaches `ExpandOffset`
/// beyond the view, so that a glide never shows a gap.
class LoopHorizontalWuzzScrollRect : public LoopScrollRect {
 public:
  LoopHorizontalWuzzScrollRect() { direction = Direction::Horizontal; }

  void ApplyPrefabSource(Ref<Object> cellTemplate) { prefabSource = std::move(cellTemplate); }

  float ExpandOffset = 150;

  TESSLO_DESCRIBE(LoopHorizontalWuzzScrollRect, (LoopScrollRect), ExpandOffset)

 protected:
  bool UpdateCells(Span view, Span cells) override { return UpdateEnds(view, cells, ExpandOffset); }
};

}  // namespace tesslo
