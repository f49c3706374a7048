#include "game/scenes/placement_test_scenes.h"

#include <functional>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/game_over_script.h"
#include "game/ads/main_menu_scripts.h"
#include "game/ads/pause_menu_script.h"
#include "game/ads/placement_test_keys.h"
#include "game/scenes/ads_manager.h"

namespace scenes {

using engine::Key;

namespace {

engine::SceneObject& canvas(engine::Scene& scene, const char* title) {
    auto& root = scene.create("Canvas");
    root.add<engine::RectTransform>().stretchToParent();
    root.add<engine::Canvas>();
    auto& back = scene.create("Background", &root);
    back.add<engine::RectTransform>().stretchToParent();
    back.add<engine::Image>().colour = {0.15f, 0.2f, 0.25f, 1.f};
    auto& heading = scene.create("Title", &root);
    heading.add<engine::RectTransform>().place({0.f, 300.f}, {800.f, 60.f});
    auto& text = heading.add<engine::Text>();
    text.fontSize = 36;
    text.raycastTarget = false;
    text.setText(title);
    return root;
}

// A button in a column of eight: row 0 at the top.
void button(engine::Scene& scene, engine::SceneObject& parent, const char* name, int row, std::function<void()> call) {
    auto& b = scene.create(name, &parent);
    b.add<engine::RectTransform>().place({0.f, 210.f - 62.f * static_cast<float>(row)}, {420.f, 52.f});
    b.add<engine::Image>().colour = {0.3f, 0.45f, 0.7f, 1.f};
    b.add<engine::Button>().addListener(std::move(call));
    auto& label = scene.create("Text", &b);
    label.add<engine::RectTransform>().stretchToParent();
    auto& text = label.add<engine::Text>();
    text.raycastTarget = false;
    text.setText(std::to_string(row + 1) + "  " + name);
}

}  // namespace

void buildMainMenuTestScene(engine::Scene& scene) {
    buildAdsManager(scene);
    engine::SceneObject& menu = scene.create("Main Menu");
    auto& script = menu.add<MainMenuScripts>();
    auto& keys = menu.add<PlacementTestKeys>();
    keys.bindings = {{Key::Num1, "MainMenuPlay", [&script] { script.MainMenuPlay(); }}};

    auto& ui = canvas(scene, "Ad placements: main menu");
    for (int i = 0; i < static_cast<int>(keys.bindings.size()); ++i)
        button(scene, ui, keys.bindings[i].label.c_str(), i, keys.bindings[i].call);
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

    auto& ui = canvas(scene, "Ad placements: pause and result");
    for (int i = 0; i < static_cast<int>(keys.bindings.size()); ++i)
        button(scene, ui, keys.bindings[i].label.c_str(), i, keys.bindings[i].call);
}

}  // namespace scenes
