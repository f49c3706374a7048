/*
 * Packs a mesh's vertices into a compact layout, uploads them once, and draws them instanced. The
 * constructor measures the bounds, fills the vertex and index buffers and records the fixed
 * attributes in the vertex array: 0 for position, 1 for normal, 8 for colour. Attributes 2 to 7
 * are per instance; they are only enabled there, and draw points them into the caller's buffer on
 * every call. Construction, drawing and destruction all need the GL context current.
 */
#include "engine/render/gpu_mesh.h"

#include <cstdint>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/packing.hpp>
#include <vector>

namespace engine {

namespace {
struct PackedVertex {
    Vec3 position;
    std::uint32_t normal;    // signed 10 bits a component
    std::uint16_t color[4];  // half floats: a lamp's light may be brighter than 1
};
// 12 bytes of position, 4 of normal and 8 of colour, with no padding.
static_assert(sizeof(PackedVertex) == 24);
}  // namespace

GpuMesh::GpuMesh(const Mesh& mesh) : indexCount_(static_cast<GLsizei>(mesh.indices.size())) {
    Vec3 lo(0.f), hi(0.f);
    // Starting from a real vertex keeps the origin out of the box of a mesh that lies away from
    // it. An empty mesh gets a point at the origin and radius 0.
    if (!mesh.vertices.empty()) lo = hi = mesh.vertices.front().position;
    for (const MeshVertex& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    bounds_ = {lo, hi};
    centre_ = 0.5f * (lo + hi);
    // The sphere is centred on the box but reaches only to the farthest vertex: for vertices at
    // (0,0,0), (4,0,0) and (2,1,0) the centre is (2,0.5,0) and the radius about 2.06.
    for (const MeshVertex& v : mesh.vertices) radius_ = glm::max(radius_, glm::length(v.position - centre_));

    // A software rasteriser keeps every buffer in main memory: the normal and the colour take 12
    // bytes together where they took 24, and most meshes need only 16-bit indices.
    std::vector<PackedVertex> packed;
    packed.reserve(mesh.vertices.size());
    for (const MeshVertex& v : mesh.vertices)
        packed.push_back({v.position,
                          glm::packSnorm3x10_1x2(Vec4(v.normal, 0.f)),
                          {glm::packHalf1x16(v.color.r), glm::packHalf1x16(v.color.g),
                           glm::packHalf1x16(v.color.b), glm::packHalf1x16(1.f)}});

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)),
                 packed.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(1);
    // The type matches glm's packing, x in the lowest ten bits. GL_TRUE scales the integers back
    // to -1..1, and the size must be 4 for this packed type.
    glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_HALF_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, color)));
    // The vertex array records this binding, so it must be bound while vao_ is; draw relies on it
    // and never binds the indices itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    // 65535 vertices have 65534 as their highest index, which fits 16 bits; from 65536 vertices
    // on, the indices stay 32-bit. The narrowing assumes that each index is below the vertex
    // count.
    if (mesh.vertices.size() <= 0xFFFF) {
        indexType_ = GL_UNSIGNED_SHORT;
        const std::vector<std::uint16_t> shorts(mesh.indices.begin(), mesh.indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shorts.size() * sizeof(std::uint16_t)),
                     shorts.data(), GL_STATIC_DRAW);
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
    }
    for (GLuint a = 2; a <= 7; ++a) {
        glEnableVertexAttribArray(a);
        // Divisor 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vertices_);
    glDeleteBuffers(1, &indices_);
}

// The caller has the program in use and the instances already uploaded. The vertex array is left
// bound afterwards.
void GpuMesh::draw(GLuint instanceBuffer, std::size_t first, int count) const {
    if (count <= 0 || indexCount_ == 0) return;
    glBindVertexArray(vao_);
    // glVertexAttribPointer captures the buffer bound at the time of the call, so this has to
    // precede the pointers below.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // No base instance in GLES 3.0: point the instance attributes at the first instance instead.
    const std::size_t base = first * sizeof(MeshInstance);
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    // A matrix attribute takes four locations, one per column. An instance is 96 bytes, so with
    // first = 10 the base is 960: the columns start at 960, 976, 992 and 1008, the colour at 1024
    // and the flags at 1040.
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(
            2 + c, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<void*>(base + offsetof(MeshInstance, model) + c * sizeof(Vec4)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(MeshInstance, color)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(MeshInstance, flags)));
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, indexType_, nullptr, count);
}

}  // namespace engine
