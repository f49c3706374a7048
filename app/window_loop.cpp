#include "app/window_loop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "app/session.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace app {

namespace {
using Clock = std::chrono::steady_clock;
// Taken while the program loads, before main: "start" for the first-frame time.
const Clock::time_point kProcessStart = Clock::now();

constexpr float kMaxFrameSeconds = 0.1f;  // a stall (a drag of the window) is not a jump in the game
constexpr std::uint64_t kScreenshotFrame = 30;
constexpr std::chrono::microseconds kPacedFrame{16667};  // without vsync: no more than 60 frames a second

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }
}  // namespace

int runWindowed(engine::Engine& e, const Options& options) {
    std::string error;
    engine::Renderer::Options window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.fullscreen = options.fullscreen;
    auto made = engine::Renderer::create(e.log(), window, error);
    if (!made) {
        std::fprintf(stderr,
                     "citybus: cannot open a window: %s\n"
                     "  Without a display, run headless:      citybus --headless ...\n"
                     "  or under a virtual display (Xvfb):    xvfb-run -s '-screen 0 1280x720x24' citybus ...\n",
                     error.c_str());
        return 1;
    }
    engine::Renderer& renderer = e.add(std::move(made));
    Session session(e, options);
    if (!session.ready()) return 2;

    const bool limited = options.frames || options.seconds;
    bool shotTaken = false;
    auto shoot = [&] {
        if (options.screenshot.empty() || shotTaken) return;
        shotTaken = true;
        renderer.screenshot(options.screenshot);
    };

    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    std::uint64_t frames = 0;
    int status = 0;
    while (!e.quitRequested()) {
        if ((options.frames && frames >= *options.frames) || (options.seconds && since(start) >= *options.seconds)) {
            status = session.limitReached();
            break;
        }
        if (auto s = session.beforeFrame()) {
            status = *s;
            break;
        }
        renderer.pollEvents();
        const Clock::time_point now = Clock::now();
        const float dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.f, kMaxFrameSeconds);
        last = now;
        e.runFrame(frames == 0 ? 1.f / 60.f : dt);
        renderer.present();
        if (!renderer.vsync()) std::this_thread::sleep_until(now + kPacedFrame);
        if (++frames == 1) e.log().info("citybus: first frame after " + std::to_string(static_cast<int>(since(kProcessStart) * 1000.0)) + " ms");
        if (!limited && frames == kScreenshotFrame) shoot();
    }
    shoot();
    return status;
}

}  // namespace app
