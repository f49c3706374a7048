#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// "Level Selection": four sliding pages of five level buttons with lock markers, the page
// arrows, the typed objective, the total cash, the free-cash offer and the way back.
void buildLevelSelection(engine::Scene& scene);

}  // namespace scenes
