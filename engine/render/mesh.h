#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec3 color{1.f};  // multiplies the renderer's colour: white leaves it as it is
};

// Triangles in object space, counter-clockwise seen from outside. A custom mesh is shared
// (std::shared_ptr<const Mesh>) and must not change once a MeshRenderer holds it: make a new one.
struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle

    std::size_t triangleCount() const { return indices.size() / 3; }
    // Appends another mesh moved by `transform` (to build one custom mesh out of parts).
    void append(const Mesh& other, const Mat4& transform);
};

}  // namespace engine
