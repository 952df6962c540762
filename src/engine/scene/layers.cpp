#include "engine/scene/layers.h"

#include <array>

namespace tesslo {
namespace {

struct NamedLayer {
  int layer;
  std::string_view name;
};

/// Things the pointer can pick up lie on "Touch"; while held they rise to "Uppermost", so that a
/// ray for the place they are dropped on passes through them.
constexpr std::array kNamedLayers{
    NamedLayer{0, "Default"},
    NamedLayer{5, "UI"},
    NamedLayer{8, "Touch"},
    NamedLayer{9, "Uppermost"},
};

}  // namespace

int Layers::NameToLayer(std::string_view name) {
  for (const NamedLayer& named : kNamedLayers) {
    if (named.name == name) return named.layer;
  }
  return -1;
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask = 0;
  for (std::string_view name : names) {
    if (const int layer = NameToLayer(name); layer >= 0) mask |= LayerMask{1} << layer;
  }
  return mask;
}

}  // namespace tesslo
