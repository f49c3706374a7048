// Render benchmark: median frame time of the city at 1280x720 at each quality level.
//   bench_render [--scene NAME] [--level N] [--autoplay] [--frames N] [--shots DIR] [--hide OBJECT]...
// Without --scene or --level it draws a city of its own; with them, the game's scene as the
// game builds it (a fresh data folder, silent sound). --hide switches a root object off
// (e.g. "HUD") to see what it costs.
// Run it under a display (Xvfb is fine); LP_NUM_THREADS defaults to 2 for Mesa's llvmpipe.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/options.h"
#include "app/runtime.h"
#include "app/session.h"
#include "bench/render/bench_city.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "engine/tween/tweener.h"
#include "engine/ui/ui_system.h"

namespace {
using Clock = std::chrono::steady_clock;
const Clock::time_point kStart = Clock::now();

double ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// CPU seconds of the whole process (all its threads): on a busy machine a steadier measure of
// the work a frame takes than the wall clock.
double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}
}  // namespace

int main(int argc, char** argv) {
    std::string sceneName, shots;
    std::vector<std::string> hidden;
    std::optional<int> level;
    bool autoplay = false;
    int frames = 150;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--scene") && i + 1 < argc) sceneName = argv[++i];
        else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::max(10, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--shots") && i + 1 < argc) shots = argv[++i];
        else if (!std::strcmp(argv[i], "--hide") && i + 1 < argc) hidden.push_back(argv[++i]);
        else if (!std::strcmp(argv[i], "--level") && i + 1 < argc) level = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--autoplay")) autoplay = true;
        else {
            std::fprintf(stderr, "usage: bench_render [--scene NAME] [--level N] [--autoplay] [--frames N] [--shots DIR] [--hide OBJECT]...\n");
            return 2;
        }
    }
    setenv("LP_NUM_THREADS", "2", 0);

    std::unique_ptr<engine::Engine> owned;
    std::unique_ptr<app::Session> session;  // the player bot, with --autoplay
    const bool gameScene = !sceneName.empty() || level;
    if (gameScene) {
        app::Options o;
        o.headless = true;  // silent sound; the window comes below
        char dir[] = "/tmp/citybus-bench-XXXXXX";
        o.dataDir = mkdtemp(dir) ? dir : "";
        o.scene = sceneName;
        o.level = level;
        o.autoplay = autoplay;
        owned = app::buildEngine(o);
        session = std::make_unique<app::Session>(*owned, o, std::nullopt);
        if (!sceneName.empty() && !owned->scenes().hasScene(sceneName)) {
            std::printf("bench_render: no scene \"%s\" in the game yet\n", sceneName.c_str());
            return 1;
        }
        if (sceneName.empty()) sceneName = "Game Play";
    } else {
        owned = std::make_unique<engine::Engine>(engine::Engine::Config{});
        owned->add(engine::Audio::create(owned->log(), true));
        owned->add(std::make_unique<engine::Tweener>());
        owned->add(std::make_unique<engine::UiSystem>());
        owned->scenes().registerScene("Bench City", 99, bench::buildBenchCity);
        sceneName = "Bench City";
        owned->scenes().loadScene(sceneName);
    }
    engine::Engine& e = *owned;
    auto frame = [&] {
        if (session) session->beforeFrame();
        e.runFrame(1.f / 60.f);
    };
    e.log().setEcho(false);
    std::string error;
    engine::Renderer::Options options;
    options.vsync = false;
    options.title = "citybus render bench";
    auto made = engine::Renderer::create(e.log(), options, error);
    if (!made) {
        std::printf("bench_render: skipped, no window (%s); run it under a display, e.g. xvfb-run\n", error.c_str());
        return 0;
    }
    engine::Renderer& renderer = e.add(std::move(made));
    frame();
    renderer.present();
    renderer.finish();
    for (const std::string& name : hidden)
        for (engine::SceneObject* o : e.scenes().active().roots())
            if (o->name() == name) o->setActive(false);
    const double firstFrame = ms(kStart, Clock::now());

    for (const auto& line : e.log().lines())
        if (line.text.rfind("Renderer: ", 0) == 0) std::printf("%s\n", line.text.c_str());
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("scene \"%s\", %dx%d, LP_NUM_THREADS=%s, %d frames per level\n", sceneName.c_str(), renderer.drawableWidth(),
                renderer.drawableHeight(), threads ? threads : "-", frames);
    std::printf("start to first frame: %.0f ms\n", firstFrame);
    std::printf("(shadows: frames of the measured ones that drew all shadow casters again)\n");
    std::printf("%-10s %6s %6s %8s %8s %9s %8s %8s %6s %8s\n", "level", "scale", "shadow", "median", "p90", "cpu/frame", "objects",
                "tris", "draws", "shadows");
    for (int level = 0; level < 3; ++level) {
        e.quality().setLevel(level);
        for (int i = 0; i < 20; ++i) {
            frame();
            renderer.present();
        }
        renderer.finish();
        std::vector<double> times;
        const double cpu0 = processCpuMs();
        const long redraws0 = renderer.shadowRedraws();
        for (int i = 0; i < frames; ++i) {
            const Clock::time_point a = Clock::now();
            frame();
            renderer.present();
            renderer.finish();
            times.push_back(ms(a, Clock::now()));
        }
        const double cpu = (processCpuMs() - cpu0) / frames;
        const auto& q = e.quality().current();
        std::printf("%-10s %6.2f %6d %6.2fms %6.2fms %7.2fms %8d %8ld %6d %8ld\n", std::string(q.name).c_str(),
                    static_cast<double>(q.renderScale), q.shadowMapSize, percentile(times, 0.5), percentile(times, 0.9), cpu,
                    renderer.lastObjects(), renderer.lastTriangles(), renderer.lastDrawCalls(), renderer.shadowRedraws() - redraws0);
        if (!shots.empty()) renderer.screenshot(shots + "/bench_" + std::to_string(level) + ".png");
    }
    std::printf("resident memory: %.0f MB\n", residentMb());
    return 0;
}
