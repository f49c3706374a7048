#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/vehicle/driving_command.h"

namespace engine {

class DrivingButton;
class SteeringWheelControl;

// The driving HUD's controls: pedals as buttons for every control type, steering from the
// left/right buttons, the on-screen wheel or the device's tilt, as DrivingControls::type() says.
class OnScreenControls : public Behaviour {
public:
    static Ref<OnScreenControls> instance;

    Ref<DrivingButton> gas, brake, left, right;
    Ref<SteeringWheelControl> wheel;
    float tiltForFullLock = 0.5f;  // tilt (-1..1) that gives full steering
    float tiltDeadZone = 0.04f;

    // The brake pedal asks for reverse (-1 throttle): the bus brakes first, then backs up.
    DrivingCommand read() const;
    void releaseAll();

    void awake() override { instance = this; }
};

}  // namespace engine
