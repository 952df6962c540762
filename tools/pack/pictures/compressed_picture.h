/// Book pictures travel as compressed texture files: the encoded image behind a header whose flags
/// say how the app is to make a texture of it.
#pragma once

#include <string>

#include "engine/render/texture.h"

namespace tesslo {

/// `image` is PNG or JPEG. A picture with any see-through pixel keeps its alpha.
std::string CompressedPicture(std::string image, bool isOpaque, const TextureOptions& options);

}  // namespace tesslo
