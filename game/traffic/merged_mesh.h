#pragma once
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_kind.h"

namespace traffic {

// One piece of a shape made of the engine's unit shapes: where it sits, how big, how turned.
struct MeshPart {
    engine::MeshKind kind = engine::MeshKind::Box;
    engine::Vec3 centre{0.f};
    engine::Vec3 size{1.f};
    engine::Vec3 eulerDegrees{0.f};
    engine::Vec3 tint{1.f};               // multiplies the renderer's colour on this part
    const engine::Mesh* shape = nullptr;  // in place of the kind's unit shape
};

// The parts of one colour joined into a single mesh, drawn at once.
std::shared_ptr<const engine::Mesh> mergedMesh(const std::vector<MeshPart>& parts);

}  // namespace traffic
