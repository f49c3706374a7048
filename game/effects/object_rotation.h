#pragma once
#include "engine/core/behaviour.h"

// Spins its object about its own local axes, in game time.
class ObjectRotation : public engine::Behaviour {
public:
    float speed = 0.f;  // degrees per second
    bool x = false, y = false, z = false;

    void update() override;
};
