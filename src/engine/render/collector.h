/// Asks the cameras and drawables what they show and gives it as passes. Internal to the renderer.
#pragma once

#include "engine/render/drawable.h"
#include "engine/render/pass.h"

namespace tesslo {

class Collector {
 public:
  /// Brings the passes of the render textures up to date, and fills `screen` with the screen's.
  void Collect(std::vector<Pass>& screen);

 private:
  struct Entry {
    Drawable* drawable;
    DrawOrder order;
    size_t age;
    int coat;
    float distance = 0;
  };

  void CollectTexture(TextureStore& target, std::span<Camera* const> cameras);
  /// One pass for each camera, into `target` or onto the screen without one; no camera stands
  /// for the overlay.
  void FillPasses(std::vector<Pass>& passes, std::span<Camera* const> cameras,
                  const TextureStore* target);
  void Fill(Pass& pass, const Camera* camera);
  void ChooseFor(const Camera* camera);

  // Members only so that their memory lasts from frame to frame.
  std::vector<Entry> active_;
  std::vector<Entry> chosen_;
  std::vector<Pass> spare_;
};

}  // namespace tesslo
