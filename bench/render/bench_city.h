#pragma once

namespace engine {
class Scene;
}

namespace bench {

// A city block grid like the driving scene's: roads with lane marks, a few hundred
// buildings, trees, a lake, a bus with a chase camera driving down a road, the sun with
// shadows, and a HUD with texts, gauges and the mini-map.
void buildBenchCity(engine::Scene& scene);

}  // namespace bench
