/*
 * Derives six clip planes from a matrix and rejects a sphere once it lies wholly behind one of
 * them.
 */
#include "engine/render/frustum.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine {

Frustum::Frustum(const Mat4& m) {
    const Mat4 t = glm::transpose(m);  // rows of m as columns
    planes_ = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    // With unit normals the plane equation gives a distance, comparable with a radius.
    for (Vec4& p : planes_) p /= glm::length(Vec3(p));
}

bool Frustum::intersectsSphere(const Vec3& c, float radius) const {
    for (const Vec4& p : planes_)
        if (glm::dot(Vec3(p), c) + p.w < -radius) return false;
    return true;
}

}  // namespace engine
