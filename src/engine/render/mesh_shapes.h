/// The triangles of the simple shapes that meshes are made of. Internal to the renderer.
#pragma once

#include "engine/render/mesh_geometry.h"

namespace tesslo {

/// Around the origin, with normals and texture coordinates but no pose, colour or bones. Throws
/// when an extrusion's outline is no polygon.
MeshGeometry ShapeOf(const MeshPart& part);

}  // namespace tesslo
