/*
 * Turns a knock by the bus or a loose car into a flag, which CarFleet::sync polls and clears, and
 * an impact speed that scales the bump sound.
 */
#include "game/traffic/car_body.h"

#include <glm/geometric.hpp>

#include "engine/core/scene_object.h"
#include "engine/physics/collision.h"
#include "engine/physics/layers.h"

namespace traffic {

void CarBody::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.object) return;
    const auto* other = collision.object->get<CarBody>();
    if (collision.object->layer() != engine::layers::Bus && !(other && other->loose)) return;
    knocked = true;
    impactSpeed = glm::length(collision.relativeVelocity);
}

}  // namespace traffic
