#pragma once
#include <string>

#include "engine/core/behaviour.h"

// Swings one local coordinate to `value` and back, 1 s each way, linear, forever, game time.
class AnimationScript : public engine::Behaviour {
public:
    float value = 0.f;
    std::string axis;

    void start() override;
};
