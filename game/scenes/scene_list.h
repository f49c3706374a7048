#pragma once

namespace engine {
class SceneManager;
}

namespace scenes {

// Registers every scene of the build by name and build index (the splash is index 0).
void registerAll(engine::SceneManager& scenes);

}  // namespace scenes
