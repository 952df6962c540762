/// The row at the bottom of a result screen: its bars rise into place, then its icons slide in
/// from the side with a sound. Both wait at their start points until the scene shows them.
#pragma once

#include "engine/anim/tween.h"
#include "engine/scene/component.h"

namespace tesslo {

class ExerciseBottomBar : public Component {
 public:
  enum class UIType { All = 0, Bar = 1, Icon = 2 };
  TESSLO_DESCRIBE_NESTED_ENUM(UIType, All, Bar, Icon)

  /// Puts the chosen rows back at their start points, stopping a show under way.
  void InitializePositions(UIType type);
  /// Brings the chosen rows to their places; for scenes to bind.
  void ShowBottomBar(UIType type);

  std::vector<Ref<Object>> UI_BarList;
  std::vector<Ref<Object>> UI_IconList;
  Ref<Object> startPointForBar;
  Ref<Object> startPointForIcon;
  /// Where each bar and icon sits in the scene, which is where the show brings it.
  std::vector<Vec3> resultBarPositions;
  std::vector<Vec3> resultIconPositions;
  UIType currentUiType = UIType::All;

  TESSLO_DESCRIBE(ExerciseBottomBar, (Component), UI_BarList, UI_IconList, startPointForBar,
                  startPointForIcon, InitializePositions, ShowBottomBar)

 private:
  void OnStart() override;
  Task Show();
  void StopShow();

  TaskHandle show_;
  std::vector<Tween> moves_;
};

}  // namespace tesslo
