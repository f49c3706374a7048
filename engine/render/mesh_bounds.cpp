/*
 * Computes axis-aligned boxes for meshes and renderers, and tests a segment against such a box. A
 * world box starts from the local one, which is constant for the built-in shapes and scanned from
 * the vertices, on each call, for a custom mesh.
 */
#include "engine/render/mesh_bounds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

bool Bounds::nearSegment(const Vec3& a, const Vec3& b, float margin) const {
    // Slabs: the part of the segment (0..1) inside the grown box along each axis in turn.
    const Vec3 lo = min - Vec3(margin), hi = max + Vec3(margin), d = b - a;
    // Example: a box 0..1 on x, no margin, a.x = -1 and b.x = 3 leave 0.25..0.5; the other axes
    // can only narrow that.
    float enter = 0.f, leave = 1.f;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this slab: no division by a near-zero d, the start point alone decides.
        if (std::fabs(d[i]) < 1e-6f) {
            if (a[i] < lo[i] || a[i] > hi[i]) return false;
            continue;
        }
        float t0 = (lo[i] - a[i]) / d[i], t1 = (hi[i] - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

Bounds boundsOf(const Mesh& mesh) {
    // An empty mesh gives the zero box at the origin.
    if (mesh.vertices.empty()) return {};
    Bounds b{mesh.vertices.front().position, mesh.vertices.front().position};
    for (const MeshVertex& v : mesh.vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

Bounds localBounds(const MeshRenderer& r) {
    switch (r.kind) {
        case MeshKind::Box:
        case MeshKind::Cylinder:
            return {Vec3(-0.5f), Vec3(0.5f)};
        case MeshKind::Plane:
            return {{-0.5f, 0.f, -0.5f}, {0.5f, 0.f, 0.5f}};
        case MeshKind::Capsule:
            return {{-0.5f, -1.f, -0.5f}, {0.5f, 1.f, 0.5f}};
        case MeshKind::Custom:
            break;
    }
    return r.customMesh() ? boundsOf(*r.customMesh()) : Bounds{};
}

Bounds worldBounds(const MeshRenderer& r) {
    const Bounds local = localBounds(r);
    const Mat4 model = r.transform().localToWorld();
    // The box around the eight placed corners: centre moved, half-size through |rotation x scale|.
    const Vec3 centre = Vec3(model * Vec4(0.5f * (local.min + local.max), 1.f));
    const Vec3 half = 0.5f * local.size();
    Vec3 extent(0.f);
    // A unit box turned 45 degrees around Y gets 0.5 * 0.707 + 0.5 * 0.707 = 0.707 in x and z.
    for (int column = 0; column < 3; ++column) extent += glm::abs(Vec3(model[column])) * half[column];
    return {centre - extent, centre + extent};
}

}  // namespace engine
