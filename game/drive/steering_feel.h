#pragma once
#include "engine/core/behaviour.h"

// Gives the spawned bus the steering sensitivity chosen in the settings ("SteeringSensitivity",
// percent, kept to 50..150).
class SteeringFeel : public engine::Behaviour {
public:
    void start() override;
};
