/// The frame rate, in a small window that can be dragged. Both mouse buttons together hide it. On
/// the window, the wheel sizes it, a left double click drops the milliseconds and a right one
/// changes the colour; a middle double click anywhere puts it back.
#pragma once

#include "engine/scene/component.h"

namespace tesslo {

class FPSLabel : public Component {
 public:
  /// Makes the object "FPS Label", kept across scenes, unless there is one.
  static void Create();

  /// The text's height as a share of the screen's.
  float HeightShare() const { return heightShare_; }

  TESSLO_DESCRIBE(FPSLabel, (Component))

 private:
  static constexpr float kUsualHeightShare = 0.05f;
  static constexpr Rect kHome{20, 20};

  void OnCreate() override;
  void OnUpdate() override;
  void Draw();
  void AnswerPointer();
  std::string LabelText() const;

  Rect window_ = kHome;
  float heightShare_ = kUsualHeightShare;
  float frameSeconds_ = 0;
  bool showLabel_ = true;
  bool showMilliseconds_ = true;
  size_t colorIndex_ = 0;
};

}  // namespace tesslo
