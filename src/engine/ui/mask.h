/// Shows its children, and lets them be hit, only inside its object's rectangle, however that is
/// turned. With an Image on the object they also take the shape of its sprite.
#pragma once

#include "engine/scene/component.h"

namespace tesslo {

class Mask : public Component {
 public:
  /// Whether the object's own graphic is drawn too.
  bool showGraphic = true;

  TESSLO_DESCRIBE(Mask, (Component), showGraphic)
};

}  // namespace tesslo
