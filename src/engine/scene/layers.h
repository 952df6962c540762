/// The names of the layers that objects are sorted into, for code that asks for a layer by what
/// it is for rather than by its number.
#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/scene/object.h"

namespace tesslo::Layers {

/// The layer of that name, or -1 when no layer has it.
int NameToLayer(std::string_view name);
/// The layers of those names together; unknown names add nothing.
LayerMask GetMask(std::initializer_list<std::string_view> names);

}  // namespace tesslo::Layers
