/*
 * Bakes placed unit shapes into one mesh, transforming each as it is appended.
 */
#include "game/traffic/merged_mesh.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/mesh_factory.h"

namespace traffic {

std::shared_ptr<const engine::Mesh> mergedMesh(const std::vector<MeshPart>& parts) {
    auto mesh = std::make_shared<engine::Mesh>();
    for (const MeshPart& p : parts) {
        // Read from right to left: scale, turn, move. Scaling after the turn would skew a tilted
        // part.
        const engine::Mat4 m = glm::translate(engine::Mat4(1.f), p.centre) *
                               glm::mat4_cast(engine::quatFromEuler(p.eulerDegrees)) *
                               glm::scale(engine::Mat4(1.f), p.size);
        mesh->append(*engine::MeshFactory::shared(p.kind, true), m);
    }
    return mesh;
}

}  // namespace traffic
