#include "game/effects/gas_input.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/vehicle/driving_input.h"

bool gasHeld(engine::Engine& engine) {
    // Whatever drives the bus (keys, pad, on-screen pedal, a script or the player bot).
    if (auto* input = engine.scenes().active().findBehaviour<engine::DrivingInput>())
        return input->command().throttle > 0.f;
    const engine::Input& in = engine.input();
    return in.keyHeld(engine::Key::Up) || in.keyHeld(engine::Key::W) || in.gamepadThrottle() > 0.f;
}
