#pragma once

namespace engine {
class Engine;
}

namespace shell {

// Sets the listener volume from the saved "Sound" (stored inverted): 0 gives volume 1,
// 1 gives volume 0, any other value leaves the volume as it is.
void applySoundToListener(engine::Engine& engine);

}  // namespace shell
