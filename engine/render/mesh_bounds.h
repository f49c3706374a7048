#pragma once
#include "engine/core/math.h"

namespace engine {

class MeshRenderer;
struct Mesh;

// An axis-aligned box.
struct Bounds {
    Vec3 min{0.f};
    Vec3 max{0.f};

    Vec3 size() const { return max - min; }
    // One of its eight corners: bit 0 of `i` picks max.x over min.x, bit 1 y, bit 2 z.
    Vec3 corner(int i) const {
        return {(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
    }
    // Whether the segment from `a` to `b` passes within `margin` of the box (the box grown by
    // `margin` on every side: a little generous at its corners).
    bool nearSegment(const Vec3& a, const Vec3& b, float margin) const;
};

// The box around a mesh's vertices, in its own space.
Bounds boundsOf(const Mesh& mesh);
// The renderer's shape in its object's space: the unit shapes of MeshKind, or its own mesh.
Bounds localBounds(const MeshRenderer& renderer);
// The same, around the shape as its object's transform places it in the world now.
Bounds worldBounds(const MeshRenderer& renderer);

}  // namespace engine
