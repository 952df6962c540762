/*
 * Sets the horizontal list's count or scrolling switch first, then refills the cells from item 0.
 */
#include "shell/widgets/loop_scroll_views.h"

namespace tesslo {

void VeskHorizontalScrollView::SetScrollViewCount(int count) {
  totalCount = count;
  RefillCells(0);
}

void VeskHorizontalScrollView::HorizontalApplyScrollBar() {
  horizontal = totalCount >= horizontalApplyCount;
  RefillCells(0);
}

}  // namespace tesslo
