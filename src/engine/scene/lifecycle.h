/// Calls the handlers of all components, phase by phase and in creation order, and frees what was
/// destroyed. The runtime drives it.
#pragma once

#include "engine/scene/component.h"

namespace tesslo {

class Lifecycle {
 public:
  static void Start();
  static void Update();
  static void LateUpdate();
  static void Pause();
  static void Resume();
  static void Quit();
  /// The end of the frame: nothing destroyed is on the call stack any more.
  static void FreeDestroyed();

 private:
  friend class Component;
  friend class Object;

  static void Enrol(Component& component);
  static void FreeLater(std::unique_ptr<Referable> destroyed);
  static void RunStarted(std::vector<Component*>& components, void (Component::*handler)(),
                         uint8_t bit);
  static void RunCreated(void (Component::*handler)());
};

}  // namespace tesslo
