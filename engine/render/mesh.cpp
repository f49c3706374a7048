/*
 * Merges one mesh into another, rewriting the incoming positions, normals and indices to fit.
 */
#include "engine/render/mesh.h"

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace engine {

void Mesh::append(const Mesh& other, const Mat4& transform) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular to their faces under uneven scale; it
    // needs an invertible transform.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    vertices.reserve(vertices.size() + other.vertices.size());
    for (const MeshVertex& v : other.vertices)
        vertices.push_back(
            {Vec3(transform * Vec4(v.position, 1.f)), glm::normalize(normalMatrix * v.normal), v.color});
    indices.reserve(indices.size() + other.indices.size());
    for (std::uint32_t i : other.indices) indices.push_back(base + i);
}

}  // namespace engine
