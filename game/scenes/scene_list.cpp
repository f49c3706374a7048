#include "game/scenes/scene_list.h"

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "game/scenes/ads_manager.h"
#include "game/scenes/game_over_scene.h"
#include "game/scenes/level_selection_scene.h"
#include "game/scenes/game_play_scene.h"
#include "game/scenes/placement_test_scenes.h"
#include "game/scenes/splash_scene.h"
#include "game/scenes/vehicle_selection_scene.h"
#include "game/shell/scene_names.h"

namespace scenes {

namespace {
// Every scene that may be the first one (--scene, --level) carries the ad layer: the first
// copy survives scene changes and later copies destroy themselves.
template <void (*Build)(engine::Scene&)>
void withAds(engine::Scene& scene) {
    buildAdsManager(scene);
    Build(scene);
}
}  // namespace

// One line per scene, in build order; the splash must stay index 0.
void registerAll(engine::SceneManager& scenes) {
    scenes.registerScene(scene_names::Splash, 0, withAds<buildSplash>);
    scenes.registerScene(scene_names::VehicleSelection, 1, withAds<buildVehicleSelection>);
    scenes.registerScene(scene_names::LevelSelection, 2, withAds<buildLevelSelection>);
    scenes.registerScene(scene_names::GamePlay, 3, withAds<buildGamePlay>);
    scenes.registerScene(scene_names::GameOver, 4, withAds<buildGameOver>);
    scenes.registerScene(scene_names::MainMenu, 5, withAds<buildMainMenuTestScene>);
    scenes.registerScene(scene_names::Pause, 6, withAds<buildPauseTestScene>);
}

}  // namespace scenes
