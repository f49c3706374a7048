#pragma once
#include <cstdint>

namespace engine {

// The procedural shapes of a MeshRenderer, all of unit size around the object's origin
// (scale the transform to size them):
//   Box       1 x 1 x 1
//   Cylinder  diameter 1, height 1, axis along Y
//   Plane     1 x 1 in XZ, facing +Y
//   Capsule   diameter 1, height 2, axis along Y
//   Custom    the mesh set with MeshRenderer::setMesh
enum class MeshKind : std::uint8_t { Box, Cylinder, Plane, Capsule, Custom };

}  // namespace engine
