#include "game/effects/object_rotation.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/transform.h"

void ObjectRotation::update() {
    const float angle = glm::radians(speed * engine().time().deltaTime);
    engine::Transform& t = transform();
    // One turn after the other, each about the axis as the previous turn left it.
    if (x) t.setLocalRotation(t.localRotation() * glm::angleAxis(angle, engine::kRight));
    if (y) t.setLocalRotation(t.localRotation() * glm::angleAxis(angle, engine::kUp));
    if (z) t.setLocalRotation(t.localRotation() * glm::angleAxis(angle, engine::kForward));
}
