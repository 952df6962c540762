/// A paged panel of lesson groups that opens on the group of the lesson last shown. The arrows and
/// a swipe turn it.
#pragma once

#include "engine/scene/component.h"

namespace tesslo {

/// The group that holds a lesson: 42 to 48 are the first, 49 to 54 the second, 55 to 61 the third,
/// and any other lesson is in group 0.
int PhonicsGroupOf(int lessonId);

class LessonsPhoincsPanel : public Component {
 public:
  /// Shows that group alone and the arrows that lead somewhere.
  void DisplayPanel(int index);
  /// Brings the shown group in from the right, or from the left.
  void MoveAnimation(bool isNext);
  void OnClickNextButton();
  void OnClickPrevButton();

  Ref<Object> prevButton;
  Ref<Object> nextButton;
  std::vector<Ref<Object>> panelGroups;
  /// The shortest swipe, in screen pixels.
  float distance = 10;
  int currentIndex = 0;
  float beginX = 0;
  Ref<Object> currnetPanel;

  TESSLO_DESCRIBE(LessonsPhoincsPanel, (Component), prevButton, nextButton, panelGroups, distance,
                  OnClickNextButton, OnClickPrevButton)

 private:
  static constexpr float kSlideFrom = 1500;
  static constexpr float kSlideSeconds = 0.1f;

  void OnEnable() override;
  void OnUpdate() override;
  int GroupCount() const { return static_cast<int>(panelGroups.size()); }
};

}  // namespace tesslo
