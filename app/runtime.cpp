#include "app/runtime.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/program_warm_up.h"
#include "app/session.h"
#include "app/window_loop.h"
#include "engine/ads_sdk/ad_sandbox.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/net/net.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/desktop_platform.h"
#include "engine/store/store.h"
#include "engine/tween/tweener.h"
#include "engine/ui/ui_system.h"
#include "game/content/bus_catalog.h"
#include "game/content/level_table.h"
#include "game/menus/display_settings.h"
#include "game/scenes/scene_list.h"
#include "game/shell/keys.h"
#include "game/shell/languages.h"
#include "game/shell/scene_names.h"

namespace app {

namespace {
// Long enough to be read at a glance; the player is told only once.
constexpr double kCannotSaveSeconds = 6.0;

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
    config.seed = options.seed.value_or(engine::Random::freshSeed());
    // A warm-up keeps its throwaway progress apart from the player's.
    config.dataDir = options.warmUp ? ProgramWarmUp::folderIn(options.dataDir) : options.dataDir;
    auto e = std::make_unique<engine::Engine>(config);
    // First in the log, so that any run can be replayed.
    e->log().info("citybus: seed " + std::to_string(config.seed) + " (--seed " + std::to_string(config.seed) +
                  " repeats this run)");
    for (auto& [k, v] : options.settings) e->settings().set(k, v);

    auto& saved = e->add(engine::Store::open(config.dataDir, e->log()));
    if (!saved.usable()) return nullptr;  // the store has said why
    const bool online = !options.offline && !options.warmUp;
    auto& platform = e->add(
        std::make_unique<engine::DesktopPlatform>(engine::Platform::kindFromName(options.platform), online));
    e->add(engine::Audio::create(e->log(), options.headless || options.warmUp));
    e->add(std::make_unique<engine::Tweener>());
    auto& ui = e->add(std::make_unique<engine::UiSystem>());
    // Headless, the frame is the 1280 x 720 window's; a window's renderer lays it out on its own.
    ui.setSafeArea(engine::ReferenceFrame::safeArea(
        {engine::ReferenceFrame::kWidth, engine::ReferenceFrame::kHeight}, safeInsets(options)));
    // Told once, on screen, when the store finds it cannot save (maybe already at open).
    saved.onCannotSave(
        [&platform](const std::string& text) { platform.showToast(text, kCannotSaveSeconds); });
    e->add(std::make_unique<engine::PhysicsWorld>());
    e->add(std::make_unique<engine::AdSandbox>());
    e->add(std::make_unique<engine::Net>(online));

    languages::applyStored(*e, systemLocale());
    scenes::registerAll(e->scenes());
    if (options.warmUp) {
        // runWarmUp loads each scene it draws.
    } else if (options.level || options.bus) {
        // Straight into a mission, as if the splash, the garage and the level list had been passed.
        applyStoredGraphicsLevel(*e);
        applyDisplaySettings(*e);
        auto& store = e->store();
        const int level = options.level.value_or(std::max(1, store.get(keys::Level)));
        const int bus = options.bus.value_or(std::max(1, store.get(keys::Vehicle)));
        store.set(keys::Level, std::clamp(level, 1, content::kLevelCount));
        store.set(keys::Vehicle, std::clamp(bus, 1, content::kBusCount));
        e->scenes().loadScene(options.scene.empty() ? scene_names::GamePlay : options.scene);
    } else if (!options.scene.empty()) {
        e->scenes().loadScene(options.scene);
    } else {
        e->scenes().loadScene(0);
    }
    return e;
}

engine::SafeInsets safeInsets(const Options& options) {
    const auto& [left, top, right, bottom] = options.safeArea;
    return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
            static_cast<float>(bottom)};
}

int runGame(engine::Engine& e, const Options& options, std::optional<std::vector<Command>> script) {
    if (options.warmUp) return runWarmUp(e, options);
    if (!options.headless) return runWindowed(e, options, std::move(script));
    constexpr float kHeadlessStep = 1.f / 60.f;
    Session session(e, options, std::move(script));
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
