/// A flat box, on a canvas or in the world, that notices others overlapping it. Depth is ignored.
#pragma once

#include <array>

#include "engine/scene/component.h"

namespace tesslo {

class TriggerBox : public Component {
 public:
  TriggerBox();
  ~TriggerBox() override;

  /// Tells the listeners what has changed. The runtime calls this once a frame.
  static void ReportContacts();

  bool Overlaps(const TriggerBox& other) const;

  /// Zero for the object's own rectangle; else a box of that size around the pivot.
  Vec2 size{0};
  Vec2 offset{0};

  TESSLO_DESCRIBE(TriggerBox, (Component), size, offset)

 private:
  std::array<Vec2, 4> Corners() const;
  void ReportOwnContacts(const std::vector<Ref<TriggerBox>>& boxes);

  std::vector<Ref<TriggerBox>> contacts_;
};

/// What an active component inherits to hear of the box on its own object.
class TriggerListener {
 public:
  virtual ~TriggerListener() = default;
  virtual void OnTriggerEnter(TriggerBox&) {}
  /// In each later frame of the overlap.
  virtual void OnTriggerStay(TriggerBox&) {}
  /// Also when either box is switched off. None when the other was destroyed.
  virtual void OnTriggerExit(TriggerBox*) {}
};

}  // namespace tesslo
