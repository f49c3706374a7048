#pragma once
#include <memory>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/mesh_kind.h"

namespace engine {

// Builds the procedural meshes (sizes in mesh_kind.h).
class MeshFactory {
public:
    static Mesh box();
    static Mesh cylinder(int segments = 16);
    static Mesh plane();
    static Mesh capsule(int segments = 16, int rings = 4);
    // A prism 1 wide along x (from -0.5 to 0.5) whose cross-section is `outline`: points (z, y)
    // in order round a polygon that every point of sees its centroid (a car's side view). Flat
    // faces, each lit on its own.
    static Mesh prism(const std::vector<Vec2>& outline);
    // A block of `size` (metres), centred on x and z and standing on y = 0, whose top edges are
    // cut off at 45 degrees, `bevel` deep (a bus's roof, a plinth), and whose upright edges are
    // rounded to `cornerRadius` (0: square). Flat faces, but round the corners.
    static Mesh bevelledBlock(const Vec3& size, float bevel, float cornerRadius = 0.f);
    // The shared mesh of a kind (built once); nullptr for Custom. The far version has fewer
    // segments (the same for boxes and planes), for objects small on screen and for shadows.
    static std::shared_ptr<const Mesh> shared(MeshKind kind, bool far = false);
};

}  // namespace engine
