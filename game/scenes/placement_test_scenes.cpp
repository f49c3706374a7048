/*
 * Builds two scenes in which ad placement calls can be set off by hand. Each builder adds the ad
 * layer, then one object holding the menu scripts and their PlacementTestKeys, and fills in the
 * key bindings. The buttons are made from that same list afterwards, so key, label and call stay
 * together in one entry.
 */
#include "game/scenes/placement_test_scenes.h"

#include <functional>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "game/ads/game_over_script.h"
#include "game/ads/main_menu_scripts.h"
#include "game/ads/pause_menu_script.h"
#include "game/ads/placement_test_keys.h"
#include "game/scenes/ads_manager.h"
#include "game/scenes/ui_kit.h"

namespace scenes {

using engine::Key;

namespace {

engine::SceneObject& canvas(engine::Scene& scene, const char* title) {
    auto& root = kit::canvas(scene, "Canvas");
    kit::addImage(kit::fill(scene, root, "Background"), {0.15f, 0.2f, 0.25f, 1.f}, "");
    kit::label(scene, root, "Title", title, {0.f, 300.f}, {800.f, 60.f}, 36);
    return root;
}

// A plain button in a column of eight: row 0 at the top.
void button(engine::Scene& scene, engine::SceneObject& parent, const char* name, int row,
            std::function<void()> call) {
    // Rows are 62 apart and 52 high, leaving a gap of 10: row 0 sits at 210, row 6 at -162.
    auto& b = kit::group(scene, parent, name, {0.f, 210.f - 62.f * static_cast<float>(row)}, {420.f, 52.f});
    kit::addImage(b, {0.3f, 0.45f, 0.7f, 1.f}, "");
    b.add<engine::Button>().addListener(std::move(call));
    // The number counts from 1, so it names the right key only while the bindings are listed in
    // key order from Num1.
    kit::addText(kit::fill(scene, b, "Text"), std::to_string(row + 1) + "  " + name, 24);
}

}  // namespace

void buildMainMenuTestScene(engine::Scene& scene) {
    buildAdsManager(scene);
    engine::SceneObject& menu = scene.create("Main Menu");
    auto& script = menu.add<MainMenuScripts>();
    auto& keys = menu.add<PlacementTestKeys>();
    // The lambda refers to the component itself, so it may run only while the menu object lives.
    keys.bindings = {{Key::Num1, "MainMenuPlay", [&script] { script.MainMenuPlay(); }}};

    auto& ui = canvas(scene, "Ad placements: main menu");
    // Runs after the bindings are filled, as there is one button per entry. Each button takes its
    // own copy of the call, so a binding changed later does not reach it.
    for (int i = 0; i < static_cast<int>(keys.bindings.size()); ++i)
        button(scene, ui, keys.bindings[i].label.c_str(), i, keys.bindings[i].call);
}

void buildPauseTestScene(engine::Scene& scene) {
    buildAdsManager(scene);
    engine::SceneObject& menu = scene.create("Pause");
    auto& pause = menu.add<PauseMenuScript>();
    auto& over = menu.add<GameOverScript>();
    auto& keys = menu.add<PlacementTestKeys>();
    // The first four calls go to the pause script, the last three to the game over script; list
    // position also decides the button's row.
    keys.bindings = {
        {Key::Num1, "PauseMenuPlay", [&pause] { pause.PauseMenuPlay(); }},
        {Key::Num2, "PauseMenu_HomePlay", [&pause] { pause.PauseMenu_HomePlay(); }},
        {Key::Num3, "PauseMenu_RestartPlay", [&pause] { pause.PauseMenu_RestartPlay(); }},
        {Key::Num4, "Next_Scene", [&pause] { pause.Next_Scene(); }},
        {Key::Num5, "GOHome", [&over] { over.GOHome(); }},
        {Key::Num6, "GO_NextPlay", [&over] { over.GO_NextPlay(); }},
        {Key::Num7, "GO_RestartPlay", [&over] { over.GO_RestartPlay(); }},
    };

    auto& ui = canvas(scene, "Ad placements: pause and result");
    for (int i = 0; i < static_cast<int>(keys.bindings.size()); ++i)
        button(scene, ui, keys.bindings[i].label.c_str(), i, keys.bindings[i].call);
}

}  // namespace scenes
