#include "app/runtime.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/platform/desktop_platform.h"
#include "engine/physics/physics_world.h"
#include "engine/store/store.h"
#include "game/scenes/scene_list.h"

namespace app {

std::unique_ptr<engine::Engine> buildEngine(const Options& options) {
    engine::Engine::Config config;
    config.headless = options.headless;
    config.seed = options.seed;
    config.dataDir = options.dataDir;
    auto e = std::make_unique<engine::Engine>(config);
    for (auto& [k, v] : options.settings) e->settings().set(k, v);

    e->add(engine::Store::open(options.dataDir, e->log()));
    e->add(std::make_unique<engine::DesktopPlatform>(engine::Platform::kindFromName(options.platform), !options.offline));
    e->add(std::make_unique<engine::PhysicsWorld>());

    scenes::registerAll(e->scenes());
    if (!options.scene.empty())
        e->scenes().loadScene(options.scene);
    else
        e->scenes().loadScene(0);
    return e;
}

int runGame(engine::Engine& e, const Options& options) {
    constexpr float kHeadlessStep = 1.f / 60.f;
    std::uint64_t frames = 0;
    while (!e.quitRequested()) {
        if (options.frames && frames >= *options.frames) break;
        if (options.seconds && e.time().unscaledTime + 1e-9 >= *options.seconds) break;
        e.runFrame(kHeadlessStep);
        ++frames;
    }
    return 0;
}

}  // namespace app
