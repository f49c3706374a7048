#pragma once
#include <array>

#include "engine/core/math.h"

namespace engine {

// The six planes of a view-projection (perspective or orthographic), for culling spheres.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);
    bool intersectsSphere(const Vec3& centre, float radius) const;

private:
    std::array<Vec4, 6> planes_;  // normals point inwards
};

}  // namespace engine
