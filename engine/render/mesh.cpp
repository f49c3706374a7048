#include "engine/render/mesh.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace engine {

void Mesh::append(const Mesh& other, const Mat4& transform) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    // The cofactor matrix turns normals as the inverse transpose does, and stays sound for a
    // transform that flattens a shape to one face (a pane, a mark): that face keeps its normal.
    const glm::mat3 m(transform);
    const float side = glm::determinant(m) < 0.f ? -1.f : 1.f;
    const glm::mat3 normalMatrix =
        side * glm::mat3(glm::cross(m[1], m[2]), glm::cross(m[2], m[0]), glm::cross(m[0], m[1]));
    vertices.reserve(vertices.size() + other.vertices.size());
    for (const MeshVertex& v : other.vertices) {
        const Vec3 n = normalMatrix * v.normal;
        const float length = glm::length(n);
        // A face flattened to nothing keeps its own normal rather than none.
        vertices.push_back(
            {Vec3(transform * Vec4(v.position, 1.f)), length > 0.f ? n / length : v.normal, v.color});
    }
    indices.reserve(indices.size() + other.indices.size());
    for (std::uint32_t i : other.indices) indices.push_back(base + i);
}

}  // namespace engine
