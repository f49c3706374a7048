/*
 * Runs the game in a window: it opens the renderer, hands it to the engine, then loops until the
 * engine is asked to quit, the session returns a status or a limit is reached. Each pass lets the
 * session act first, then polls events, advances the engine, presents the frame and waits out any
 * frame cap. Loop timing comes from the caller's LoopClock, while the first-frame figure uses the
 * steady clock.
 */
#include "app/window_loop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "app/frame_pacing.h"
#include "app/program_warm_up.h"
#include "app/runtime.h"
#include "app/session.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/render/renderer.h"
#include "game/shell/scene_names.h"

namespace app {

namespace {
using Clock = std::chrono::steady_clock;
// Taken while the program loads, before main: "start" for the first-frame time.
const Clock::time_point kProcessStart = Clock::now();

constexpr float kMaxFrameSeconds = 0.1f;  // a stall (a drag of the window) is not a jump in the game
constexpr std::uint64_t kScreenshotFrame = 30;
constexpr std::uint64_t kWarmUpPollFrames = 60;

double seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}
}  // namespace

int runWindowed(engine::Engine& e, const Options& options, std::optional<std::vector<Command>> script) {
    return runWindowed(e, options, std::move(script), LoopClock{});
}

int runWindowed(engine::Engine& e, const Options& options, std::optional<std::vector<Command>> script,
                const LoopClock& clock) {
    std::string error;
    engine::Renderer::Options window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.fullscreen = options.fullscreen;
    window.safeArea = safeInsets(options);
    auto made = engine::Renderer::create(e.log(), window, error);
    if (!made) {
        std::fprintf(
            stderr,
            "citybus: cannot open a window: %s\n"
            "  Without a display, run headless:      citybus --headless ...\n"
            "  or under a virtual display (Xvfb):    xvfb-run -s '-screen 0 1280x720x24' citybus ...\n",
            error.c_str());
        return 1;
    }
    // The pointer has been moved from here on, so the loop works through the reference that add
    // returns.
    engine::Renderer& renderer = e.add(std::move(made));
    Session session(e, options, std::move(script));

    const bool limited = options.frames || options.seconds;
    bool shotTaken = false;
    bool shotFailed = false;
    // The flag is set before the write, so a failed screenshot is not tried again by the call
    // after the loop; the failure is kept for the exit status.
    auto shoot = [&] {
        if (options.screenshot.empty() || shotTaken) return;
        shotTaken = true;
        shotFailed = !renderer.screenshot(options.screenshot);
    };

    // Started once the first frame is shown, so that it costs the start nothing.
    std::unique_ptr<ProgramWarmUp> warmUp;
    const Clock::time_point start = clock.now();
    Clock::time_point last = start;
    std::uint64_t frames = 0;
    double firstShown = 0.0;
    int status = 0;
    while (!e.quitRequested()) {
        // Tested before the frame runs: a limit of 3 frames runs with the count at 0, 1 and 2,
        // then stops, and a limit of 0 draws nothing.
        if ((options.frames && frames >= *options.frames) ||
            (options.seconds && seconds(start, clock.now()) >= *options.seconds)) {
            status = session.limitReached();
            break;
        }
        if (auto s = session.beforeFrame()) {
            status = *s;
            break;
        }
        renderer.pollEvents();
        const Clock::time_point now = clock.now();
        // A stall of 2 s advances the game by 0.1 s, and the other 1.9 s are dropped because last
        // still moves to now. The lower bound keeps a clock that steps back from giving a negative
        // step.
        const float dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.f, kMaxFrameSeconds);
        last = now;
        // The first frame has no earlier one to measure from, so it gets a nominal sixtieth of a
        // second.
        e.runFrame(frames == 0 ? 1.f / 60.f : dt);
        const Clock::time_point drawn = clock.now();
        renderer.present();
        // Both ends must come from the steady clock, as the caller's clock may count from another
        // origin.
        if (frames == 0) firstShown = seconds(kProcessStart, Clock::now());  // before any wait for the cap
        // With vsync, presenting waits for the display: then only the frame's own work counts.
        e.time().frameWorkSeconds =
            std::chrono::duration<float>((renderer.vsync() ? drawn : clock.now()) - now).count();
        // The player's frame cap also spares the battery; vsync alone paces at the display's rate.
        if (const auto end = frameEnd(now, renderer.vsync(), e.quality().frameCap())) clock.waitUntil(*end);
        if (++frames == 1) {
            e.log().info("citybus: first frame after " +
                         std::to_string(static_cast<int>(firstShown * 1000.0)) + " ms");
            if (!options.warmUpProgram.empty() && e.settings().getBool("ProgramWarmUp", true))
                warmUp = ProgramWarmUp::startIfNeeded(options.warmUpProgram, options.dataDir,
                                                      renderer.driver(), e.log());
        }
        if (warmUp) {
            warmUp->giveWay(e.scenes().active().name() == scene_names::GamePlay);
            // Asked only at every 60th frame; once the warm-up has ended, dropping it skips this
            // block for the rest of the run.
            if (frames % kWarmUpPollFrames == 0 && !warmUp->running()) warmUp.reset();
        }
        // A run without limits takes its picture after presenting frame 30; a limited one leaves
        // it to the call after the loop.
        if (!limited && frames == kScreenshotFrame) shoot();
    }
    // Also covers an unlimited run that ended before frame 30, and does nothing if the picture was
    // already taken.
    shoot();
    // A status from the session wins: 2 stays 2 even if the screenshot failed, and only 0 turns
    // into 1.
    return status == 0 && shotFailed ? 1 : status;
}

}  // namespace app
