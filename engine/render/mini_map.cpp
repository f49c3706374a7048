/*
 * Places the mini-map on the screen and projects world points into it.
 */
#include "engine/render/mini_map.h"

#include <cmath>
#include <glm/trigonometric.hpp>

namespace engine {

Vec4 MiniMap::placedRect(const Rect& safeArea) const {
    // With anchor (1, 1) and a safe area of 1600 x 720 from the origin, the shift is (320, 0).
    const Vec2 shift = safeArea.min + anchor * (safeArea.size() - Vec2(1280.f, 720.f));
    return {screenRect.x + shift.x, screenRect.y + shift.y, screenRect.z, screenRect.w};
}

Vec2 MiniMap::toScreen(const Vec2& world, const Vec2& centre, float yaw, const Vec4& rect) const {
    const Vec2 rel = world - centre;
    // Right and forward of the heading in world X, Z (forward is +Z at yaw 0).
    const float a = rotateWithVehicle ? glm::radians(yaw) : 0.f;
    const Vec2 right(std::cos(a), -std::sin(a));
    const Vec2 forward(std::sin(a), std::cos(a));
    // The width alone sets the scale for both axes: 190 pixels and a radius of 90 give 95 / 90 =
    // 1.06 pixels a metre.
    const float scale = 0.5f * rect.z / (radius > 1e-3f ? radius : 1e-3f);
    const Vec2 mid(rect.x + 0.5f * rect.z, rect.y + 0.5f * rect.w);
    return {mid.x + (rel.x * right.x + rel.y * right.y) * scale,
            mid.y + (rel.x * forward.x + rel.y * forward.y) * scale};
}

}  // namespace engine
