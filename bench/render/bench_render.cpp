// Render benchmark: frame-time percentiles of the city at 1280x720 at each quality level. The
// levels take turns over stretches of 60 frames (each after 20 to settle), so all of them are
// measured on the same streets of the drive.
//   bench_render [--scene NAME] [--level N] [--autoplay] [--frames N] [--shots DIR] [--hide OBJECT]...
//                [--cpus LIST] [--quality LIST] [--scale S] [--seed N] [--passes] [--no-occlusion]
//                [--out BASE]
// Without --scene or --level it draws a city of its own; with them, the game's scene as the
// game builds it (a fresh data folder, silent sound). --hide switches an object off to see what
// it costs: a root ("HUD") or a path below one ("City/Blocks"). --quality 0,2 measures only those levels;
// --scale sets the render scale of every level (as the player's slider does). --passes times each pass of the
// frame apart (the GPU is waited for between them, so frames take longer). --no-occlusion draws what large
// boxes hide too, to compare. --shots DIR writes each level's view at the end of every stretch
// (bench_LEVEL_FRAMES.png) and at the end (bench_LEVEL.png). The game's scene is driven from
// --seed (1 by default), so runs see the same traffic and the same drive. The table goes to stdout and to
// BASE.txt, and as JSON to BASE.json (BASE defaults to bench_render), so runs can be compared. Run it under a
// display (Xvfb is fine); LP_NUM_THREADS defaults to 2 for Mesa's llvmpipe.
// --cpus 2,3 pins this process (and the rasteriser's threads it starts) to those cores; to
// pin the display server too, start the whole run under taskset:
//   LP_NUM_THREADS=2 taskset -c 2,3 xvfb-run -a -s "-screen 0 1280x720x24" bench_render --level 1 --autoplay
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/runtime.h"
#include "app/session.h"
#include "bench/render/bench_city.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/store/store.h"
#include "engine/tween/tweener.h"
#include "engine/ui/ui_system.h"
#include "game/menus/check_quality_settings_on_game_play.h"
#include "game/shell/keys.h"

namespace {
using Clock = std::chrono::steady_clock;
const Clock::time_point kStart = Clock::now();

double ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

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

std::vector<int> numberList(const char* text) {
    std::vector<int> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ','))
        if (!item.empty()) out.push_back(std::atoi(item.c_str()));
    return out;
}

bool pin(const std::vector<int>& cpus) {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int c : cpus)
        if (c >= 0 && c < CPU_SETSIZE) CPU_SET(c, &set);
    return !cpus.empty() && sched_setaffinity(0, sizeof set, &set) == 0;
}

struct Row {
    std::string name;
    double scale = 0.0;
    int shadowMap = 0;
    double median = 0.0, p90 = 0.0, p99 = 0.0, cpu = 0.0;
    int objects = 0, draws = 0;
    long triangles = 0, shadowRedraws = 0;
    // Medians of the frame's parts (with --passes for the GPU ones).
    double prepare = 0.0, shadows = 0.0, scene = 0.0, smoothing = 0.0, upscale = 0.0, ui = 0.0;
    // finish: presenting and waiting for the GPU after the frame's commands (without --passes,
    // most of the drawing).
    double update = 0.0, fixedUpdate = 0.0, physics = 0.0, present = 0.0;
};

double median(std::vector<double> v) { return v.empty() ? 0.0 : percentile(std::move(v), 0.5); }

std::string json(const std::string& scene, int width, int height, const char* threads,
                 const std::string& cpus, int frames, double firstFrame, double resident, bool passes,
                 const std::vector<Row>& rows) {
    std::ostringstream o;
    char num[64];
    auto f = [&](double v) {
        std::snprintf(num, sizeof num, "%.3f", v);
        return std::string(num);
    };
    o << "{\n  \"scene\": \"" << scene << "\", \"width\": " << width << ", \"height\": " << height
      << ", \"lp_num_threads\": \"" << threads << "\", \"cpus\": \"" << cpus << "\", \"frames\": " << frames
      << ",\n  \"first_frame_ms\": " << f(firstFrame) << ", \"resident_mb\": " << f(resident)
      << ", \"pass_timing\": " << (passes ? "true" : "false") << ",\n  \"levels\": [\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        o << "    {\"name\": \"" << r.name << "\", \"scale\": " << f(r.scale)
          << ", \"shadow_map\": " << r.shadowMap << ", \"median_ms\": " << f(r.median)
          << ", \"p90_ms\": " << f(r.p90) << ", \"p99_ms\": " << f(r.p99) << ", \"cpu_ms\": " << f(r.cpu)
          << ", \"objects\": " << r.objects << ", \"triangles\": " << r.triangles
          << ", \"draws\": " << r.draws << ", \"shadow_redraws\": " << r.shadowRedraws
          << ",\n     \"parts_ms\": {";
        // The passes are timed only with --passes: null otherwise.
        auto pass = [&](double v) { return passes ? f(v) : std::string("null"); };
        o << "\"prepare\": " << pass(r.prepare) << ", \"shadows\": " << pass(r.shadows)
          << ", \"scene\": " << pass(r.scene) << ", \"smoothing\": " << pass(r.smoothing)
          << ", \"upscale\": " << pass(r.upscale) << ", \"ui\": " << pass(r.ui)
          << ", \"finish\": " << f(r.present) << ", \"update\": " << f(r.update)
          << ", \"fixed_update\": " << f(r.fixedUpdate) << ", \"physics\": " << f(r.physics) << "}}"
          << (i + 1 < rows.size() ? "," : "") << "\n";
    }
    o << "  ]\n}\n";
    return o.str();
}
}  // namespace

int main(int argc, char** argv) {
    std::string sceneName, shots, out = "bench_render", cpuText;
    std::vector<std::string> hidden;
    std::vector<int> qualities{0, 1, 2};
    std::optional<int> level;
    std::optional<float> scaleOverride;
    bool autoplay = false, passes = false, occlusion = true;
    int frames = 150;
    // The same drive on every run, so that two builds are compared on the same frames.
    std::uint64_t seed = 1;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--scene") && i + 1 < argc)
            sceneName = argv[++i];
        else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            frames = std::max(10, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--shots") && i + 1 < argc)
            shots = argv[++i];
        else if (!std::strcmp(argv[i], "--hide") && i + 1 < argc)
            hidden.push_back(argv[++i]);
        else if (!std::strcmp(argv[i], "--level") && i + 1 < argc)
            level = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--autoplay"))
            autoplay = true;
        else if (!std::strcmp(argv[i], "--passes"))
            passes = true;
        else if (!std::strcmp(argv[i], "--no-occlusion"))
            occlusion = false;
        else if (!std::strcmp(argv[i], "--out") && i + 1 < argc)
            out = argv[++i];
        else if (!std::strcmp(argv[i], "--cpus") && i + 1 < argc)
            cpuText = argv[++i];
        else if (!std::strcmp(argv[i], "--quality") && i + 1 < argc)
            qualities = numberList(argv[++i]);
        else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--scale") && i + 1 < argc)
            scaleOverride = static_cast<float>(std::atof(argv[++i]));
        else {
            std::fprintf(
                stderr,
                "usage: bench_render [--scene NAME] [--level N] [--autoplay] [--frames N] [--shots DIR] "
                "[--hide OBJECT]...\n"
                "                    [--cpus LIST] [--quality LIST] [--scale S] [--passes] [--no-occlusion]\n"
                "                    [--out BASE]\n");
            return 2;
        }
    }
    if (!cpuText.empty() && !pin(numberList(cpuText.c_str()))) {
        std::fprintf(stderr, "bench_render: cannot pin to cores %s\n", cpuText.c_str());
        return 2;
    }
    setenv("LP_NUM_THREADS", "2", 0);
    std::unique_ptr<engine::Engine> owned;
    std::unique_ptr<app::Session> session;  // the player bot, with --autoplay
    std::string benchData;                  // a data folder of its own, removed at the end
    const bool gameScene = !sceneName.empty() || level;
    if (gameScene) {
        app::Options o;
        o.headless = true;  // silent sound; the window comes below
        char dir[] = "/tmp/citybus-bench-XXXXXX";
        o.dataDir = mkdtemp(dir) ? dir : "";
        benchData = o.dataDir;
        o.scene = sceneName;
        o.level = level;
        o.autoplay = autoplay;
        o.seed = seed;
        owned = app::buildEngine(o);
        session = std::make_unique<app::Session>(*owned, o, std::nullopt);
        // A level chosen before the first frame: the game's own first-run measurement (which
        // switches levels as it goes) stays out of the bench's frames.
        owned->store().set(keys::Graphics, qualities.empty() ? 0 : qualities.front());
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
        std::printf("bench_render: skipped, no window (%s); run it under a display, e.g. xvfb-run\n",
                    error.c_str());
        return 0;
    }
    engine::Renderer& renderer = e.add(std::move(made));
    frame();
    renderer.present();
    renderer.finish();
    for (const std::string& path : hidden) {
        // "City" hides a root object, "City/Blocks" one of its children.
        const std::size_t slash = path.find('/');
        const std::string root = path.substr(0, slash);
        for (engine::SceneObject* o : e.scenes().active().roots()) {
            if (o->name() != root) continue;
            engine::SceneObject* target = slash == std::string::npos ? o : o->find(path.substr(slash + 1));
            if (target) target->setActive(false);
        }
    }
    const double firstFrame = ms(kStart, Clock::now());

    for (const auto& line : e.log().lines())
        if (line.text.rfind("Renderer: ", 0) == 0) std::printf("%s\n", line.text.c_str());
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::ostringstream text;
    char line[512];
    auto say = [&](const char* format, auto... args) {
        std::snprintf(line, sizeof line, format, args...);
        std::fputs(line, stdout);
        text << line;
    };
    say("scene \"%s\", %dx%d, LP_NUM_THREADS=%s, cores %s, %d frames per level%s\n", sceneName.c_str(),
        renderer.drawableWidth(), renderer.drawableHeight(), threads ? threads : "-",
        cpuText.empty() ? "any" : cpuText.c_str(), frames, passes ? ", passes timed apart" : "");
    say("start to first frame: %.0f ms\n", firstFrame);
    say("(shadows: frames of the measured ones that drew all shadow casters again)\n");
    say("%-10s %6s %6s %8s %8s %8s %9s %8s %8s %6s %8s\n", "level", "scale", "shadow", "median", "p90", "p99",
        "cpu/frame", "objects", "tris", "draws", "shadows");
    renderer.setPassTiming(passes);
    renderer.setOcclusionCulling(occlusion);
    std::optional<engine::LightShadows> authoredShadows;
    auto choose = [&](int q) {
        e.quality().setLevel(q);
        if (session) {
            // As the player's choice: the driving scene's light follows the stored level, from
            // its shadows as the scene made them (a drive starts afresh each time).
            e.store().set(keys::Graphics, q);
            if (auto* check = CheckQualitySettingsOnGamePlay::instance.get()) {
                if (engine::Light* light = check->directionalLight.get()) {
                    if (!authoredShadows) authoredShadows = light->shadows;
                    light->shadows = *authoredShadows;
                }
                check->CheckSettings();
            }
        }
        if (scaleOverride) {
            // Stored too, as the player's slider does, so that the scene's own settings keep it.
            e.quality().setRenderScale(*scaleOverride);
            e.store().set(keys::RenderScale, static_cast<int>(*scaleOverride * 100.f + 0.5f));
        }
    };
    struct Samples {
        std::vector<double> times, prepare, shadows, scene, smoothing, upscale, ui, update, fixedUpdate,
            physics, present, objects, triangles, draws;
        double cpuMs = 0.0;
        long redraws = 0;
    };
    std::vector<Samples> samples(qualities.size());
    // The levels take turns, a stretch of the drive each, so that every level is measured over
    // the same streets (one level after the other would see different parts of the city).
    constexpr int kStretch = 60, kSettle = 20;  // after a switch the shadow map is made anew
    for (int done = 0; done < frames; done += kStretch) {
        const int stretch = std::min(kStretch, frames - done);
        for (std::size_t k = 0; k < qualities.size(); ++k) {
            choose(qualities[k]);
            for (int i = 0; i < kSettle; ++i) {
                frame();
                renderer.present();
            }
            renderer.finish();
            Samples& m = samples[k];
            const double cpu0 = processCpuMs();
            const long redraws0 = renderer.shadowRedraws();
            for (int i = 0; i < stretch; ++i) {
                const Clock::time_point a = Clock::now();
                frame();
                const Clock::time_point b = Clock::now();
                renderer.present();
                renderer.finish();
                const Clock::time_point c = Clock::now();
                m.times.push_back(ms(a, c));
                m.present.push_back(ms(b, c));
                const auto& f = e.frameTimes();
                m.update.push_back(f.input + f.update);
                m.fixedUpdate.push_back(f.fixedUpdate);
                m.physics.push_back(f.physics);
                const auto& p = renderer.lastPassTimes();
                m.prepare.push_back(p.prepare);
                m.shadows.push_back(p.shadows);
                m.scene.push_back(p.scene);
                m.smoothing.push_back(p.smoothing);
                m.upscale.push_back(p.upscale);
                m.ui.push_back(p.ui);
                m.objects.push_back(renderer.lastObjects());
                m.triangles.push_back(static_cast<double>(renderer.lastTriangles()));
                m.draws.push_back(renderer.lastDrawCalls());
            }
            m.cpuMs += processCpuMs() - cpu0;
            m.redraws += renderer.shadowRedraws() - redraws0;
            // The same frames on every run: two builds' shots can be compared pixel for pixel.
            if (!shots.empty())
                renderer.screenshot(shots + "/bench_" + std::to_string(qualities[k]) + "_" +
                                    std::to_string(done + stretch) + ".png");
        }
    }
    std::vector<Row> rows;
    for (std::size_t k = 0; k < qualities.size(); ++k) {
        const int q = qualities[k];
        const Samples& m = samples[k];
        choose(q);
        const auto quality = e.quality().current();
        Row r;
        r.name = std::string(quality.name);
        r.scale = static_cast<double>(quality.renderScale);
        r.shadowMap = quality.shadowMapSize;
        r.median = percentile(m.times, 0.5);
        r.p90 = percentile(m.times, 0.9);
        r.p99 = percentile(m.times, 0.99);
        r.cpu = m.cpuMs / frames;
        r.objects = static_cast<int>(median(m.objects));
        r.triangles = static_cast<long>(median(m.triangles));
        r.draws = static_cast<int>(median(m.draws));
        r.shadowRedraws = m.redraws;
        r.prepare = median(m.prepare);
        r.shadows = median(m.shadows);
        r.scene = median(m.scene);
        r.smoothing = median(m.smoothing);
        r.upscale = median(m.upscale);
        r.ui = median(m.ui);
        r.update = median(m.update);
        r.fixedUpdate = median(m.fixedUpdate);
        r.physics = median(m.physics);
        r.present = median(m.present);
        rows.push_back(r);
        say("%-10s %6.2f %6d %6.2fms %6.2fms %6.2fms %7.2fms %8d %8ld %6d %8ld\n", r.name.c_str(), r.scale,
            r.shadowMap, r.median, r.p90, r.p99, r.cpu, r.objects, r.triangles, r.draws, r.shadowRedraws);
        if (!shots.empty()) renderer.screenshot(shots + "/bench_" + std::to_string(q) + ".png");
    }
    say("medians of the parts (ms)%s:\n", passes ? "" : "; the GPU passes only with --passes");
    say("%-10s %8s %8s %8s %8s %8s %8s %8s %8s %8s %8s\n", "level", "prepare", "shadows", "scene", "smooth",
        "upscale", "ui", "finish", "update", "fixedUpd", "physics");
    for (const Row& r : rows)
        say("%-10s %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f\n", r.name.c_str(), r.prepare,
            r.shadows, r.scene, r.smoothing, r.upscale, r.ui, r.present, r.update, r.fixedUpdate, r.physics);
    const double resident = residentMb();
    say("resident memory: %.0f MB\n", resident);
    std::ofstream(out + ".txt") << text.str();
    std::ofstream(out + ".json") << json(sceneName, renderer.drawableWidth(), renderer.drawableHeight(),
                                         threads ? threads : "-", cpuText, frames, firstFrame, resident,
                                         passes, rows);
    // Open files in it are only unlinked: the store closes with the engine, after this.
    if (!benchData.empty()) std::filesystem::remove_all(benchData);
    return 0;
}
