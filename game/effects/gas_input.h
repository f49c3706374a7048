#pragma once

namespace engine {
class Engine;
}

// Whether the throttle is held on a keyboard or pad (the touch throttle reaches
// CameraShakerOnGas through its button instead).
bool gasHeld(engine::Engine& engine);
