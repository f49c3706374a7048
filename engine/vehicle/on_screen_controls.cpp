/*
 * Turns the widgets' present state into a driving command whenever read() is called. The pedals
 * give the throttle, and the current control type picks a single steering source. A missing or
 * disabled widget counts as untouched.
 */
#include "engine/vehicle/on_screen_controls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/vehicle/driving_button.h"
#include "engine/vehicle/driving_controls.h"
#include "engine/vehicle/steering_wheel_control.h"

namespace engine {

Ref<OnScreenControls> OnScreenControls::instance;

namespace {
bool held(const Ref<DrivingButton>& b) {
    const DrivingButton* p = b.get();
    return p && p->isActiveAndEnabled() && p->pressed();
}
}  // namespace

DrivingCommand OnScreenControls::read() const {
    DrivingCommand c;
    // Both pedals held cancel out to 0.
    c.throttle = (held(gas) ? 1.f : 0.f) - (held(brake) ? 1.f : 0.f);
    switch (DrivingControls::type()) {
        case ControlType::TouchButtons:
            c.steer = (held(right) ? 1.f : 0.f) - (held(left) ? 1.f : 0.f);
            break;
        case ControlType::SteeringWheel:
            if (const SteeringWheelControl* w = wheel.get(); w && w->isActiveAndEnabled())
                c.steer = w->value();
            break;
        case ControlType::Tilt: {
            const float t = engine().input().tilt();
            // The dead zone is a threshold and is not subtracted: with the defaults a tilt of 0.04
            // gives no steer, 0.05 gives 0.1 at once. The second test keeps the division away from
            // zero.
            if (std::fabs(t) > tiltDeadZone && tiltForFullLock > 0.f)
                c.steer = std::clamp(t / tiltForFullLock, -1.f, 1.f);
            break;
        }
    }
    return c;
}

void OnScreenControls::releaseAll() {
    // Only lets go of the wheel: its angle then springs back in its own update().
    for (const Ref<DrivingButton>* b : {&gas, &brake, &left, &right})
        if (DrivingButton* p = b->get()) p->setPressed(false);
    if (SteeringWheelControl* w = wheel.get()) w->endDrag();
}

}  // namespace engine
