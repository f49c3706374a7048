#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// "Game Over": the result screen. The three outcome panels, the rating prompt, home, next
// and restart, the earnings and the time left.
void buildGameOver(engine::Scene& scene);

}  // namespace scenes
