#pragma once
#include <memory>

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
    // The shared mesh of a kind (built once); nullptr for Custom. The far version has fewer
    // segments (the same for boxes and planes), for objects small on screen and for shadows.
    static std::shared_ptr<const Mesh> shared(MeshKind kind, bool far = false);
};

}  // namespace engine
