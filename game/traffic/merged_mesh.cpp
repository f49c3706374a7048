/*
 * Bakes a list of placed, tinted parts into one new mesh, colouring after each append just the
 * vertices that part added.
 */
#include "game/traffic/merged_mesh.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/mesh_factory.h"

namespace traffic {

std::shared_ptr<const engine::Mesh> mergedMesh(const std::vector<MeshPart>& parts) {
    auto mesh = std::make_shared<engine::Mesh>();
    for (const MeshPart& p : parts) {
        // Applied right to left: scale along the part's own axes, then turn, then move, so the
        // turn does not skew its size.
        const engine::Mat4 m = glm::translate(engine::Mat4(1.f), p.centre) *
                               glm::mat4_cast(engine::quatFromEuler(p.eulerDegrees)) *
                               glm::scale(engine::Mat4(1.f), p.size);
        const std::size_t first = mesh->vertices.size();
        mesh->append(p.shape ? *p.shape : *engine::MeshFactory::shared(p.kind, true), m);
        for (std::size_t v = first; v < mesh->vertices.size(); ++v) mesh->vertices[v].color *= p.tint;
    }
    return mesh;
}

}  // namespace traffic
