#pragma once
// The screens between missions, headless: the real scene builders of the splash, garage,
// level list and result screen, with a stand-in "Game Play" scene, run at a fixed 60 Hz.
#include <gtest/gtest.h>

#include <string>

#include "engine/ads_sdk/ad_sandbox.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/platform/fake_platform.h"
#include "engine/store/store.h"
#include "engine/tween/tweener.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/scenes/ads_manager.h"
#include "game/scenes/game_over_scene.h"
#include "game/scenes/level_selection_scene.h"
#include "game/scenes/splash_scene.h"
#include "game/scenes/vehicle_selection_scene.h"

namespace testsupport {

struct ScreenFixture : ::testing::Test {
    engine::Engine engine{engine::Engine::Config{}};
    engine::Store& store = engine.add(engine::Store::open("", engine.log()));
    engine::FakePlatform& platform = engine.add(std::make_unique<engine::FakePlatform>());
    engine::Audio& audio = engine.add(engine::Audio::create(engine.log(), true));
    engine::Tweener& tweens = engine.add(std::make_unique<engine::Tweener>());
    engine::UiSystem& ui = engine.add(std::make_unique<engine::UiSystem>());
    engine::AdSandbox& ads = engine.add(std::make_unique<engine::AdSandbox>());

    ScreenFixture() {
        engine.log().setEcho(false);
        auto& scenes = engine.scenes();
        scenes.registerScene("Splash", 0, [](engine::Scene& s) {
            scenes::buildAdsManager(s);
            scenes::buildSplash(s);
        });
        scenes.registerScene("Vehicle Selection", 1, scenes::buildVehicleSelection);
        scenes.registerScene("Level Selection", 2, scenes::buildLevelSelection);
        scenes.registerScene("Game Play", 3, [](engine::Scene& s) { s.create("Drive"); });
        scenes.registerScene("Game Over", 4, scenes::buildGameOver);
        // The ad layer comes up first and lives across scenes, as it does from the splash.
        scenes.registerScene("Boot", 9, [](engine::Scene& s) { scenes::buildAdsManager(s); });
        scenes.loadScene("Boot");
        frames(2);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.f / 60.f);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    // Loads a scene at once and runs its first frame (awake, then start).
    void open(const std::string& name) {
        engine.scenes().loadScene(name);
        frames(2);
        ASSERT_EQ(sceneName(), name);
    }
    std::string sceneName() { return engine.scenes().active().name(); }

    engine::SceneObject& at(const std::string& path) {
        engine::SceneObject* o = engine.scenes().active().find(path);
        if (!o) o = engine.scenes().persistent().find(path);
        if (!o) ADD_FAILURE() << "no object at " << path;
        return *o;
    }
    bool active(const std::string& path) { return at(path).activeInHierarchy(); }
    bool interactable(const std::string& path) {
        auto* b = at(path).get<engine::Button>();
        return b && b->interactable;
    }
    std::string text(const std::string& path) { return at(path).get<engine::Text>()->text(); }
    // A finger taps the element; false when it did not reach it.
    bool click(const std::string& path) { return ui.click(at(path)); }
    void back() {
        engine.input().injectKeyDown(engine::Key::Escape);
        frames(1);
        engine.input().injectKeyUp(engine::Key::Escape);
        frames(1);
    }
    int key(const engine::IntKey& k) { return store.get(k); }
};

}  // namespace testsupport
