/*
 * Base class for the effect tests. It builds the engine, hands it the store, tweener, UI system
 * and fake platform, and keeps references to them, so the engine owns them all. Tests build
 * objects in scene() and advance time with frames() or run().
 */
#pragma once
// An engine with the services the presentation behaviours use, run on a fixed 60 Hz clock.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/platform/fake_platform.h"
#include "engine/store/store.h"
#include "engine/tween/tweener.h"
#include "engine/ui/ui_system.h"

struct EffectsFixture : ::testing::Test {
    static constexpr float kFrame = 1.f / 60.f;
    // Must stay declared above the references, whose initialisers add services to it.
    engine::Engine engine{engine::Engine::Config{}};
    engine::Store& store;
    engine::Tweener& tweens;
    engine::UiSystem& ui;
    engine::FakePlatform& platform;

    EffectsFixture()
        : store(addStore(engine)),
          tweens(engine.add(std::make_unique<engine::Tweener>())),
          ui(engine.add(std::make_unique<engine::UiSystem>())),
          platform(engine.add(std::make_unique<engine::FakePlatform>())) {}

    engine::Scene& scene() { return engine.scenes().active(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(kFrame);
    }
    // Rounds to the nearest whole frame: run(0.55f) is 33 frames.
    void run(float seconds) { frames(static_cast<int>(seconds * 60.f + 0.5f)); }

private:
    static engine::Store& addStore(engine::Engine& e) {
        e.log().setEcho(false);
        return e.add(engine::Store::open("", e.log()));
    }
};
