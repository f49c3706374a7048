#include "game/effects/gas_input.h"

#include "engine/core/engine.h"

// Until the vehicle module offers its driving input, read the keys it drives with.
bool gasHeld(engine::Engine& engine) {
    const engine::Input& in = engine.input();
    return in.keyHeld(engine::Key::Up) || in.keyHeld(engine::Key::W) || in.gamepadThrottle() > 0.f;
}
