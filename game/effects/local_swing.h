#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/tween/ease.h"

// Swings one coordinate of the local position between where it starts and `value`, forever,
// in game time. VerticalRotation, HorizontalMovement and VerticalMovement are this.
class LocalSwing : public engine::Behaviour {
public:
    std::string axis;  // "x", "y" or "z"
    float value = 0.f;
    float time = 0.f;   // seconds each way
    float delay = 0.f;  // seconds before the first swing
    engine::Ease easeType = engine::Ease::InQuad;

    void start() override;
};
