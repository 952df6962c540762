/// The gallery page of the animals that the nature games share: the whole set on a lawn, which the
/// buttons wake, pat, make jump or make wiggle all at once.
#pragma once

#include "engine/scene/component.h"

namespace tesslo {

class AnimalsPage : public Component {
 public:
  /// Sets "Play" on every animal, which wakes it from its rest.
  void Wake() { SetOnAll("Play", true); }
  void Touch() { SetOnAll("touch", true); }
  void Jump() { SetOnAll("jump", true); }
  void Wiggle() { SetOnAll("Idle2", true); }

  Ref<Object> stage;

  TESSLO_DESCRIBE(AnimalsPage, (Component), stage, Wake, Touch, Jump, Wiggle)

 private:
  /// A trigger or a bool alike: both are set by their value.
  void SetOnAll(const std::string& parameter, bool value);
};

}  // namespace tesslo
