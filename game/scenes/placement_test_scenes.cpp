#include "game/scenes/placement_test_scenes.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/ads/game_over_script.h"
#include "game/ads/main_menu_scripts.h"
#include "game/ads/pause_menu_script.h"
#include "game/ads/placement_test_keys.h"
#include "game/scenes/ads_manager.h"

namespace scenes {

using engine::Key;

void buildMainMenuTestScene(engine::Scene& scene) {
    buildAdsManager(scene);
    engine::SceneObject& menu = scene.create("Main Menu");
    auto& script = menu.add<MainMenuScripts>();
    auto& keys = menu.add<PlacementTestKeys>();
    keys.bindings = {{Key::Num1, "MainMenuPlay", [&script] { script.MainMenuPlay(); }}};
}

void buildPauseTestScene(engine::Scene& scene) {
    buildAdsManager(scene);
    engine::SceneObject& menu = scene.create("Pause");
    auto& pause = menu.add<PauseMenuScript>();
    auto& over = menu.add<GameOverScript>();
    auto& keys = menu.add<PlacementTestKeys>();
    keys.bindings = {
        {Key::Num1, "PauseMenuPlay", [&pause] { pause.PauseMenuPlay(); }},
        {Key::Num2, "PauseMenu_HomePlay", [&pause] { pause.PauseMenu_HomePlay(); }},
        {Key::Num3, "PauseMenu_RestartPlay", [&pause] { pause.PauseMenu_RestartPlay(); }},
        {Key::Num4, "Next_Scene", [&pause] { pause.Next_Scene(); }},
        {Key::Num5, "GOHome", [&over] { over.GOHome(); }},
        {Key::Num6, "GO_NextPlay", [&over] { over.GO_NextPlay(); }},
        {Key::Num7, "GO_RestartPlay", [&over] { over.GO_RestartPlay(); }},
    };
}

}  // namespace scenes
