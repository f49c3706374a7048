#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/vehicle/driving_command.h"

namespace engine {

class OnScreenControls;

// What the bus is asked to do, gathered when the bus reads it: an override set by a script or
// the autopilot wins; otherwise the on-screen controls, plus keyboard (arrows or WASD, Space
// brakes) and gamepad on the desktop, the strongest of them on each axis.
class DrivingInput : public Behaviour {
public:
    // Empty: OnScreenControls::instance.
    Ref<OnScreenControls> controls;
    // Scales the player's steering (not an override's): above 1 a part turn of the wheel or
    // stick steers further, below 1 full lock is never asked for.
    float steerSensitivity = 1.f;

    DrivingCommand command() const;

    void setOverride(const DrivingCommand& command) {
        override_ = command;
        overridden_ = true;
    }
    void clearOverride() { overridden_ = false; }
    bool overridden() const { return overridden_; }

private:
    DrivingCommand override_;
    bool overridden_ = false;
};

}  // namespace engine
