/// The progress counter in a game's corner: how many so far, out of how many. The number is the
/// text on the counter's own object; the total sits beside it as "/5".
#pragma once

#include "engine/ui/text.h"

namespace tesslo {

class TessloCounter : public Component {
 public:
  /// Switches every shown graphic of the counter's panel, which is its parent.
  void Show(bool isShowing);
  /// With a total of 0 both texts stay as they are.
  void Initialization(int totalPage, int startCount);
  /// Shows the number with a bounce.
  void PageCount(int currentPage);

  Ref<Text> valueText;
  Ref<Text> maxText;

  TESSLO_DESCRIBE(TessloCounter, (Component), maxText, Show, PageCount)

 private:
  void OnCreate() override;
};

}  // namespace tesslo
