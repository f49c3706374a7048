#include "game/scenes/scene_list.h"

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "game/scenes/ads_manager.h"
#include "game/scenes/game_play_scene.h"
#include "game/scenes/placement_test_scenes.h"

namespace scenes {

void registerAll(engine::SceneManager& scenes) {
    scenes.registerScene("Splash", 0, [](engine::Scene& scene) {
        buildAdsManager(scene);
        scene.create("Splash");
    });
    scenes.registerScene("Game Play", 3, buildGamePlay);
    scenes.registerScene("Main Menu", 5, buildMainMenuTestScene);
    scenes.registerScene("Pause", 6, buildPauseTestScene);
}

}  // namespace scenes
