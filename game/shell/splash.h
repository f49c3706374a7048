#pragma once
#include "engine/core/behaviour.h"

// The first screen: waits 2 s of real time, then loads the garage through the splash's
// loading panel, whose manager is active from the start.
class Splash : public engine::Behaviour {
public:
    static constexpr float kWaitSeconds = 2.f;

    void start() override;

private:
    engine::Routine goToGarage();
};
