/// Changes the scene behind a fade to one colour and back.
#pragma once

#include "engine/render/drawable.h"

namespace tesslo {

class ScreenFade : public Drawable {
 public:
  /// `speed` multiplies the usual pace. While one fade runs, another is ignored and counts as done.
  /// When the scene cannot be loaded, the old one comes back.
  static TaskHandle ToScene(std::string scene, Color color, float speed = 1);

  DrawOrder Order() const override;
  void Draw(DrawList& list, const Camera* camera) override;

 private:
  Task Play(std::string scene, float speed);
  Task FadeTo(float alpha, float speed);

  Color color_;
};

}  // namespace tesslo
