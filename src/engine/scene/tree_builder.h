/// Builds trees of objects away from any scene, so that each is whole before a handler runs.
#pragma once

#include "engine/scene/template.h"

namespace tesslo {

/// What a scene file says about an object itself.
struct ObjectSetup {
  std::string name;
  std::string tag;
  int layer = 0;
  bool active = true;
  Vec3 position{0};
  Vec3 rotation{0};
  Vec3 scale{1};
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 size{0};

  TESSLO_DESCRIBE(ObjectSetup, (), name, tag, layer, active, position, rotation, scale, anchorMin,
                  anchorMax, pivot, size)
};

class TreeBuilder {
 public:
  static std::unique_ptr<Object> MakeObject(const ObjectSetup& setup);
  static std::unique_ptr<Object> Build(const Template& source);
  static std::unique_ptr<Object> Copy(const Object& original);
  /// Puts a built tree into a scene, which runs its creation and enable handlers.
  static Object& Plant(std::unique_ptr<Object> root, Object* parent);

 private:
  static Object& Adopt(Object& parent, std::unique_ptr<Object> child);
  static void AddComponent(Object& owner, std::unique_ptr<Referable> made, bool enabled);
  static std::unique_ptr<Object> CopyShape(
      const Object& original, std::vector<std::pair<const Referable*, Referable*>>& copies);
};

}  // namespace tesslo
