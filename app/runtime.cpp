#include "app/runtime.h"

#include <algorithm>
#include <cstdlib>

#include "app/session.h"
#include "app/window_loop.h"

#include "engine/audio/audio.h"
#include "engine/ads_sdk/ad_sandbox.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/net/net.h"
#include "engine/platform/desktop_platform.h"
#include "engine/physics/physics_world.h"
#include "engine/store/store.h"
#include "engine/tween/tweener.h"
#include "engine/ui/ui_system.h"
#include "game/scenes/scene_list.h"
#include "game/shell/keys.h"
#include "game/shell/languages.h"

namespace app {

namespace {
// The locale the system asks messages in, by the usual precedence of the environment.
std::string systemLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(name); v && *v) return v;
    return {};
}
}  // namespace

std::unique_ptr<engine::Engine> buildEngine(const Options& options) {
    engine::Engine::Config config;
    config.headless = options.headless;
    config.seed = options.seed;
    config.dataDir = options.dataDir;
    auto e = std::make_unique<engine::Engine>(config);
    for (auto& [k, v] : options.settings) e->settings().set(k, v);

    e->add(engine::Store::open(options.dataDir, e->log()));
    e->add(std::make_unique<engine::DesktopPlatform>(engine::Platform::kindFromName(options.platform), !options.offline));
    e->add(engine::Audio::create(e->log(), options.headless));
    e->add(std::make_unique<engine::Tweener>());
    e->add(std::make_unique<engine::UiSystem>());
    e->add(std::make_unique<engine::PhysicsWorld>());
    e->add(std::make_unique<engine::AdSandbox>());
    e->add(std::make_unique<engine::Net>(!options.offline));

    languages::applyStored(*e, systemLocale());
    scenes::registerAll(e->scenes());
    if (options.level || options.bus) {
        // Straight into a mission, as if the garage and the level list had been passed.
        auto& store = e->store();
        const int level = options.level.value_or(std::max(1, store.get(keys::Level)));
        const int bus = options.bus.value_or(std::max(1, store.get(keys::Vehicle)));
        store.set(keys::Level, std::clamp(level, 1, 20));
        store.set(keys::Vehicle, std::clamp(bus, 1, 6));
        e->scenes().loadScene(options.scene.empty() ? "Game Play" : options.scene);
    } else if (!options.scene.empty()) {
        e->scenes().loadScene(options.scene);
    } else {
        e->scenes().loadScene(0);
    }
    return e;
}

int runGame(engine::Engine& e, const Options& options) {
    if (!options.headless) return runWindowed(e, options);
    if (!options.screenshot.empty()) e.log().warning("citybus: no window in a headless run, so no screenshot");
    constexpr float kHeadlessStep = 1.f / 60.f;
    Session session(e, options);
    if (!session.ready()) return 2;
    std::uint64_t frames = 0;
    while (!e.quitRequested()) {
        if ((options.frames && frames >= *options.frames) ||
            (options.seconds && e.time().unscaledTime + 1e-9 >= *options.seconds))
            return session.limitReached();
        if (auto status = session.beforeFrame()) return *status;
        e.runFrame(kHeadlessStep);
        ++frames;
    }
    return 0;
}

}  // namespace app
