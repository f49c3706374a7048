#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// Build index 0: the title picture, its loading panel (active from the start) and the game's
// one music object, which then lives across every scene.
void buildSplash(engine::Scene& scene);

}  // namespace scenes
