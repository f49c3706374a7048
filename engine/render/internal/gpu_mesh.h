#pragma once
// Internal to engine/render.
#include <epoxy/gl.h>

#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_bounds.h"

namespace engine {

// Per-instance data of a lit draw: the model matrix, colour and flags.
struct MeshInstance {
    Mat4 model;
    Vec4 color;
    // x: 1 when it receives shadows, plus 2 when the near lights reach it; y: unlit; z: share
    // of the sky mirrored; w: detail layer
    Vec4 flags;
};

// A mesh uploaded to the GPU, with a vertex array whose instance attributes read from a
// shared instance buffer at a chosen offset.
class GpuMesh {
public:
    explicit GpuMesh(const Mesh& mesh);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Draws `count` instances starting at instance `first` of `instanceBuffer`.
    void draw(GLuint instanceBuffer, std::size_t first, int count) const;
    const Vec3& boundsCentre() const { return centre_; }
    float boundsRadius() const { return radius_; }
    const Bounds& bounds() const { return bounds_; }
    int triangles() const { return indexCount_ / 3; }

private:
    GLuint vao_ = 0, vertices_ = 0, indices_ = 0;
    GLsizei indexCount_ = 0;
    GLenum indexType_ = GL_UNSIGNED_INT;
    Vec3 centre_{0.f};
    float radius_ = 0.f;
    Bounds bounds_;
};

}  // namespace engine
