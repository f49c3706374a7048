#include "game/scenes/scene_list.h"

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"

namespace scenes {

void registerAll(engine::SceneManager& scenes) {
    scenes.registerScene("Splash", 0, [](engine::Scene& scene) { scene.create("Splash"); });
}

}  // namespace scenes
