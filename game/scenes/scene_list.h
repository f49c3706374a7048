#pragma once
#include <string_view>
#include <vector>

namespace engine {
class SceneManager;
}

namespace scenes {

// Registers every scene of the build by name and build index (the splash is index 0).
void registerAll(engine::SceneManager& scenes);
// The names registerAll registers, in build order.
std::vector<std::string_view> sceneNames();

}  // namespace scenes
