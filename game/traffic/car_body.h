#pragma once
#include "engine/core/behaviour.h"

namespace traffic {

// On every car near the bus: notes a knock from the bus, or from a car the bus has set loose,
// which the fleet then hands to the physics for a while.
class CarBody : public engine::Behaviour {
public:
    int carId = 0;
    bool loose = false;  // moved by the physics now
    bool knocked = false;
    float impactSpeed = 0.f;  // m/s between the two at the knock

    void onCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace traffic
