#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class SceneObject;
}

// The bus's signal lamps: brake lights glow while the bus brakes (the brake, the handbrake, or
// the throttle against the motion); an indicator blinks on the side the front wheels are
// turned well into a corner. Reads the BusController on its own object.
class BusLights : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SceneObject>> brakeLights;
    std::vector<engine::Ref<engine::SceneObject>> leftIndicators;
    std::vector<engine::Ref<engine::SceneObject>> rightIndicators;

    // Share of the full steering lock from which the indicator blinks.
    static constexpr float kIndicateFrom = 0.3f;
    static constexpr float kBlinkPeriod = 0.7f;  // seconds of game time, half of it lit

    bool braking() const { return braking_; }
    int indicating() const { return indicating_; }  // -1 left, 0 none, 1 right

    void lateUpdate() override;

private:
    bool braking_ = false;
    int indicating_ = 0;
};
