#pragma once
// A headless engine with every service a game behaviour may use: the saved store in memory,
// tweens, the UI model, physics, a silent audio service, the ad networks' sandbox and the fake
// platform. Frames run at a
// fixed 60 Hz clock, as in `citybus --headless`.
#include <functional>
#include <memory>
#include <string>

#include "engine/ads_sdk/ad_sandbox.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/fake_platform.h"
#include "engine/store/store.h"
#include "engine/tween/tweener.h"
#include "engine/ui/ui_system.h"

namespace testsupport {

class GameFixture {
public:
    static constexpr float kFrame = 1.f / 60.f;

    explicit GameFixture(engine::Platform::Kind platform = engine::Platform::Kind::Other, bool online = true)
        : engine_(std::make_unique<engine::Engine>(engine::Engine::Config{})) {
        engine_->log().setEcho(false);
        engine_->add(engine::Store::open("", engine_->log()));
        platform_ = &engine_->add(std::make_unique<engine::FakePlatform>(platform, online));
        engine_->add(engine::Audio::create(engine_->log(), true));
        engine_->add(std::make_unique<engine::Tweener>());
        engine_->add(std::make_unique<engine::UiSystem>());
        engine_->add(std::make_unique<engine::PhysicsWorld>());
        engine_->add(std::make_unique<engine::AdSandbox>());
    }

    engine::Engine& engine() { return *engine_; }
    engine::Store& store() { return engine_->store(); }
    engine::FakePlatform& platform() { return *platform_; }
    engine::Scene& scene() { return engine_->scenes().active(); }

    // Registers a scene (build index `index`) unless a scene of that name is registered already,
    // and loads it; the builder has run and every awake() is done when this returns, start()
    // runs on the next frame.
    engine::Scene& load(const std::string& name, int index, std::function<void(engine::Scene&)> builder) {
        if (!engine_->scenes().hasScene(name))
            engine_->scenes().registerScene(name, index, std::move(builder));
        engine_->scenes().loadScene(name);
        engine_->runFrame(kFrame);
        return scene();
    }
    // Registers an empty scene under `name`, so that loading it can be observed.
    void registerEmpty(const std::string& name, int index) {
        engine_->scenes().registerScene(name, index, [](engine::Scene&) {});
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->runFrame(kFrame);
    }
    // Real seconds at 60 frames per second (game time follows the time scale).
    void seconds(float s) { frames(static_cast<int>(s * 60.f + 0.5f)); }
    // Runs frames until `done` holds, at most `limit` real seconds; returns the frames run, or
    // -1 when it never held.
    int framesUntil(const std::function<bool()>& done, float limit) {
        const int most = static_cast<int>(limit * 60.f + 0.5f);
        for (int i = 1; i <= most; ++i) {
            engine_->runFrame(kFrame);
            if (done()) return i;
        }
        return -1;
    }

private:
    std::unique_ptr<engine::Engine> engine_;
    engine::FakePlatform* platform_ = nullptr;
};

}  // namespace testsupport
