/*
 * Rebuilds the object's world pose each frame from the parent's position and yaw alone, using the
 * local pose read once in start().
 */
#include "game/effects/flat_on_road.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

void FlatOnRoad::start() {
    offset_ = transform().localPosition();
    turn_ = transform().localRotation();
}

void FlatOnRoad::lateUpdate() {
    const engine::Transform* parent = transform().parent();
    if (!parent) return;
    const engine::Vec3 ahead = parent->forward();
    if (std::abs(ahead.x) + std::abs(ahead.z) < 1e-4f) return;  // pointing straight up or down
    // atan2(x, z) gives 0 along +Z and 90 degrees along +X, so pitch and roll drop out.
    const engine::Quat heading = glm::angleAxis(std::atan2(ahead.x, ahead.z), engine::Vec3(0.f, 1.f, 0.f));
    engine::Vec3 at = parent->position() + heading * engine::Vec3(offset_.x, 0.f, offset_.z);
    at.y = height;
    transform().setPositionAndRotation(at, heading * turn_);
}
