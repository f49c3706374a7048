#include "game/scenes/scene_list.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "game/scenes/ads_manager.h"
#include "game/scenes/game_over_scene.h"
#include "game/scenes/game_play_scene.h"
#include "game/scenes/level_selection_scene.h"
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

struct Listed {
    std::string_view name;
    void (*build)(engine::Scene&);
};

// One line per scene, in build order; the splash must stay index 0.
constexpr Listed kScenes[] = {
    {scene_names::Splash, withAds<buildSplash>},
    {scene_names::VehicleSelection, withAds<buildVehicleSelection>},
    {scene_names::LevelSelection, withAds<buildLevelSelection>},
    {scene_names::GamePlay, withAds<buildGamePlay>},
    {scene_names::GameOver, withAds<buildGameOver>},
    {scene_names::MainMenu, withAds<buildMainMenuTestScene>},
    {scene_names::Pause, withAds<buildPauseTestScene>},
};
}  // namespace

void registerAll(engine::SceneManager& scenes) {
    int index = 0;
    for (const Listed& scene : kScenes) scenes.registerScene(std::string(scene.name), index++, scene.build);
}

std::vector<std::string_view> sceneNames() {
    std::vector<std::string_view> names;
    for (const Listed& scene : kScenes) names.push_back(scene.name);
    return names;
}

}  // namespace scenes
