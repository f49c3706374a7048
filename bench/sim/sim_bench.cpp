/*
 * Measures how fast the headless game runs while a bot plays a level. Each iteration builds a new
 * engine on an emptied data folder, then steps fixed 1/60 s frames, with the bot acting before
 * each, until the scene changes or a frame cap is hit. The game_s_per_wall_s counter times just
 * the frame loop, while the benchmark's own time also includes the engine setup.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "app/autopilot/autopilot.h"
#include "app/options.h"
#include "app/runtime.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace {

// One whole level played by the bot, headless: physics, behaviours, tweens, no drawing.
// Reports game seconds simulated per wall second.
void AutopilotLevel(benchmark::State& state) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("citybus-sim-bench-" + std::to_string(::getpid()));
    double gameSeconds = 0.0, wallSeconds = 0.0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        app::Options options;
        options.headless = true;
        options.dataDir = dir.string();
        options.level = static_cast<int>(state.range(0));
        options.bus = 1;
        auto engine = app::buildEngine(options);
        engine->log().setEcho(false);
        app::Autopilot bot(*engine);
        bot.setEnabled(true);
        const auto start = std::chrono::steady_clock::now();
        int frames = 0;
        // The cap is 90,000 frames, or 1,500 s at 1/60 s each, so a level that never ends still
        // stops. Frames 0 to 10 skip the scene check, which leaves time to enter the level.
        for (; frames < 60 * 1500; ++frames) {
            if (frames > 10 && engine->scenes().active().name() != "Game Play") break;
            bot.beforeFrame();
            engine->runFrame(1.f / 60.f);
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += engine->time().time;
    }
    std::filesystem::remove_all(dir);
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(AutopilotLevel)->Arg(1)->Arg(8)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
