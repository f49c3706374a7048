#pragma once

namespace engine {

// What the driver asks of the bus this step.
struct DrivingCommand {
    float throttle = 0.f;  // -1 (reverse) .. 1 (forward); against the motion it brakes first
    float steer = 0.f;     // -1 (left) .. 1 (right)
    float brake = 0.f;     // 0 .. 1
    bool handbrake = false;
};

}  // namespace engine
