#pragma once
// The engine's vector types. Keep this include light: only what transforms need.
#include <glm/ext/quaternion_float.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Euler angles in degrees, applied in the order Z, X, Y (roll, pitch, yaw), as editors show them.
Quat quatFromEuler(const Vec3& degrees);
Vec3 eulerFromQuat(const Quat& q);
// Rotation turning `forward` (unit) to look along `dir` with the given up vector.
Quat lookRotation(const Vec3& dir, const Vec3& up = Vec3(0, 1, 0));
// Signed smallest difference b - a of two angles in degrees, in (-180, 180].
float deltaAngle(float a, float b);
float angleBetween(const Vec3& a, const Vec3& b);  // degrees, 0..180

inline constexpr Vec3 kForward{0.f, 0.f, 1.f};
inline constexpr Vec3 kUp{0.f, 1.f, 0.f};
inline constexpr Vec3 kRight{1.f, 0.f, 0.f};

}  // namespace engine
