#pragma once
#include "engine/core/behaviour.h"

namespace traffic {

// On every car near the bus: notes a knock from the bus, which the fleet then hands to the
// physics for a while.
class CarBody : public engine::Behaviour {
public:
    int carId = 0;
    bool knocked = false;
    float impactSpeed = 0.f;  // m/s between the two at the knock

    void onCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace traffic
