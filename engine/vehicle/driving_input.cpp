/*
 * Merges the player's input sources into one command at the moment of the call. The touch controls
 * are read first, desktop keys and gamepad are folded in on top, and scaling and clamping come
 * last. An override returns before all of this, so its values pass through unscaled and unclamped.
 */
#include "engine/vehicle/driving_input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/vehicle/driving_controls.h"
#include "engine/vehicle/on_screen_controls.h"

namespace engine {

namespace {
// Compares sizes but keeps the sign. On a tie a wins: a screen steer of -1 against a key steer of
// 1 stays -1.
float stronger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }
}  // namespace

DrivingCommand DrivingInput::command() const {
    if (overridden_) return override_;
    DrivingCommand c;
    const OnScreenControls* screen = controls.get() ? controls.get() : OnScreenControls::instance.get();
    if (screen && screen->isActiveAndEnabled()) c = screen->read();
    if (DrivingControls::source() == InputSource::Desktop) {
        const Input& in = engine().input();
        const float keyThrottle = (in.keyHeld(Key::Up) || in.keyHeld(Key::W) ? 1.f : 0.f) -
                                  (in.keyHeld(Key::Down) || in.keyHeld(Key::S) ? 1.f : 0.f);
        const float keySteer = (in.keyHeld(Key::Right) || in.keyHeld(Key::D) ? 1.f : 0.f) -
                               (in.keyHeld(Key::Left) || in.keyHeld(Key::A) ? 1.f : 0.f);
        const bool space = in.keyHeld(Key::Space);
        c.throttle = stronger(stronger(c.throttle, keyThrottle), in.gamepadThrottle());
        c.steer = stronger(stronger(c.steer, keySteer), in.gamepadSteer());
        c.brake = std::max({c.brake, space ? 1.f : 0.f, in.gamepadBrake()});
        c.handbrake = c.handbrake || space;
    }
    c.throttle = std::clamp(c.throttle, -1.f, 1.f);
    // Scaled before the clamp: at a sensitivity of 1.5, a steer of 0.5 becomes 0.75, while 0.8
    // would be 1.2 and stops at 1.
    c.steer = std::clamp(c.steer * steerSensitivity, -1.f, 1.f);
    c.brake = std::clamp(c.brake, 0.f, 1.f);
    return c;
}

}  // namespace engine
