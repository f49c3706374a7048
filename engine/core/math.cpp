/*
 * Converts between Euler degrees and quaternions, builds look rotations and measures angles.
 * Callers deal in degrees, and radians stay inside. Vectors too short to have a direction get a
 * fixed answer instead of a division by zero.
 */
#include "engine/core/math.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

namespace engine {

Quat quatFromEuler(const Vec3& d) {
    const Vec3 r = glm::radians(d);
    const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return qy * qx * qz;  // roll first, then pitch, then yaw
}

Vec3 eulerFromQuat(const Quat& qIn) {
    const Quat q = glm::normalize(qIn);
    // Inverse of Y * X * Z.
    const float sinX = 2.f * (q.w * q.x - q.y * q.z);
    float x, y, z;
    // Near a pitch of 90 degrees up or down, yaw and roll turn about the same axis and can't be
    // told apart, so roll is set to 0 and yaw takes the whole turn.
    if (std::fabs(sinX) >= 0.99999f) {
        x = std::copysign(glm::half_pi<float>(), sinX);
        y = std::atan2(-2.f * (q.x * q.z - q.w * q.y), 1.f - 2.f * (q.y * q.y + q.z * q.z));
        z = 0.f;
    } else {
        x = std::asin(sinX);
        y = std::atan2(2.f * (q.x * q.z + q.w * q.y), 1.f - 2.f * (q.x * q.x + q.y * q.y));
        z = std::atan2(2.f * (q.x * q.y + q.w * q.z), 1.f - 2.f * (q.x * q.x + q.z * q.z));
    }
    Vec3 deg = glm::degrees(Vec3(x, y, z));
    // Negative angles move up a turn: -90 becomes 270.
    for (int i = 0; i < 3; ++i)
        if (deg[i] < 0.f) deg[i] += 360.f;
    return deg;
}

Quat lookRotation(const Vec3& dirIn, const Vec3& up) {
    const float len = glm::length(dirIn);
    if (len < 1e-6f) return Quat(1, 0, 0, 0);
    const Vec3 f = dirIn / len;
    Vec3 r = glm::cross(up, f);
    // A direction parallel to up has no cross product to give a right axis, so Z stands in for up.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1), f);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float deltaAngle(float a, float b) {
    // fmod keeps the sign: from 350 to 10 gives -340, which becomes 20. A difference of -180
    // becomes 180.
    float d = std::fmod(b - a, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}

float angleBetween(const Vec3& a, const Vec3& b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-8f || lb < 1e-8f) return 0.f;
    float c = glm::dot(a, b) / (la * lb);
    // Rounding can push the cosine just past 1, where acos gives NaN.
    c = c < -1.f ? -1.f : (c > 1.f ? 1.f : c);
    return glm::degrees(std::acos(c));
}

}  // namespace engine
