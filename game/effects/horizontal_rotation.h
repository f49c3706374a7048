#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/tween/ease.h"

// Turns its object to the local yaw `value` over 1 s of real time each time it is enabled
// (the bus door). The other fields are kept for the scene but not used.
class HorizontalRotation : public engine::Behaviour {
public:
    std::string axis;
    float value = 0.f;
    float time = 0.f;
    float delay = 0.f;
    engine::Ease easeType = engine::Ease::InQuad;

    void onEnable() override;
};
