#pragma once

namespace engine {
class Engine;
}

// Whether the throttle is pressed: the bus's driving input when the scene has one, else the
// keys and pad it drives with (the touch pedal also reaches CameraShakerOnGas through its button).
bool gasHeld(engine::Engine& engine);
