/// The enabled components of one object that drawing, hitting and layout care about. These walk
/// the whole tree in every frame, which is too often for a cast per component and kind, so the
/// object keeps them until its components change.
#pragma once

#include "engine/scene/object.h"

namespace tesslo {

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutElement;
class LayoutGroup;
class Mask;
class ParticleSystem;
class Selectable;
class SizeFitter;

struct UiParts {
  explicit UiParts(const Object& object);
  /// The object's own, without a copy; it lasts until its components change.
  static const UiParts& Of(const Object& object);

  /// The only one that is set while disabled, since that hides all below it.
  Canvas* canvas = nullptr;
  CanvasGroup* group = nullptr;
  Graphic* graphic = nullptr;
  ParticleSystem* particles = nullptr;
  Mask* mask = nullptr;
  Selectable* control = nullptr;
  LayoutGroup* layout = nullptr;
  LayoutElement* element = nullptr;
  SizeFitter* fitter = nullptr;
  bool hasEffects = false;
  bool hasHitFilters = false;

 private:
  UiParts() = default;
  static UiParts Find(const Object& object);
};

}  // namespace tesslo
