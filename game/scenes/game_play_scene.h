#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// The driving scene "Game Play": the city, the 20 spawn points, both parking-point sets, the
// six bus templates, the mission setup, the HUD, the driving camera, light and mini-map.
void buildGamePlay(engine::Scene& scene);

}  // namespace scenes
