/*
 * Checks how long the window loop makes a frame last. The first test asks app::frameEnd directly
 * for each mix of vsync and frame cap. The others run app::runWindowed in a window on a test
 * display with a clock of their own, and read the pace from the moments the loop asked to be
 * woken.
 */
#include "app/window_loop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "app/frame_pacing.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/render/xvfb.h"

namespace {

using Clock = app::LoopClock::Clock;
using std::chrono::microseconds;

TEST(FrameEnd, TheCapOrTheMissingVsyncSetsTheFramesShareOfASecond) {
    const Clock::time_point start{std::chrono::seconds(5)};
    struct Case {
        bool vsync;
        int cap;
        long expectedMicros;  // 0: no wait
    };
    // With vsync the loop waits only for a cap below 60. Without it the cap sets the pace, and a
    // cap of 0 falls back to 60. Microseconds are cut, not rounded: 1000000 / 60 gives 16666.
    for (const Case c : {Case{true, 60, 0}, Case{true, 0, 0}, Case{true, 30, 33333}, Case{false, 30, 33333},
                         Case{false, 60, 16666}, Case{false, 0, 16666}}) {
        const auto end = app::frameEnd(start, c.vsync, c.cap);
        if (c.expectedMicros == 0) {
            EXPECT_FALSE(end) << "vsync " << c.vsync << ", cap " << c.cap;
        } else {
            ASSERT_TRUE(end) << "vsync " << c.vsync << ", cap " << c.cap;
            EXPECT_EQ(*end - start, microseconds(c.expectedMicros))
                << "vsync " << c.vsync << ", cap " << c.cap;
        }
    }
}

// The window loop on the test's clock: frames take no time, and the clock moves only when the
// loop waits, so each wait is the loop's pace.
class WindowLoop : public rendertest::DisplaySuite {
protected:
    struct Run {
        std::vector<Clock::time_point> wakes;
        bool vsync = false;
        float lastDt = 0.f;
    };
    // The clock's functions refer to locals of this method, which works because runWindowed
    // returns before they go.
    static Run run(int cap, std::uint64_t frames) {
        engine::Engine e{engine::Engine::Config{}};
        e.log().setEcho(false);
        e.add(std::make_unique<engine::UiSystem>());
        e.quality().setFrameCap(cap);
        Run r;
        Clock::time_point t{std::chrono::seconds(100)};
        app::LoopClock clock;
        clock.now = [&] { return t; };
        clock.sleepUntil = [&](Clock::time_point wake) {
            r.wakes.push_back(wake);
            // A wake time already past must not turn the clock back.
            t = std::max(t, wake);
        };
        app::Options options;
        options.frames = frames;
        EXPECT_EQ(app::runWindowed(e, options, std::nullopt, clock), 0);
        r.vsync = e.renderer().vsync();
        r.lastDt = e.time().unscaledDeltaTime;
        return r;
    }
};

TEST_F(WindowLoop, ThirtyFramesASecondWhenThePlayerCapsThem) {
    const Run r = run(30, 6);
    ASSERT_EQ(r.wakes.size(), 6u) << "every frame waits for its share";
    // Starts at 1, since a pace needs two wakes.
    for (std::size_t i = 1; i < r.wakes.size(); ++i)
        EXPECT_EQ(r.wakes[i] - r.wakes[i - 1], microseconds(33333)) << i;
    // The game's clock runs at the same pace.
    EXPECT_NEAR(r.lastDt, 1.f / 30.f, 1e-4f);
}

TEST_F(WindowLoop, AtSixtyOnlyAWindowWithoutVsyncWaits) {
    const Run r = run(60, 6);
    // Whether the window gets vsync depends on the display the test runs on, so both outcomes are
    // covered.
    if (r.vsync) {
        EXPECT_TRUE(r.wakes.empty()) << "the display paces the frames";
    } else {
        ASSERT_EQ(r.wakes.size(), 6u);
        for (std::size_t i = 1; i < r.wakes.size(); ++i)
            EXPECT_EQ(r.wakes[i] - r.wakes[i - 1], microseconds(16666)) << i;
        EXPECT_NEAR(r.lastDt, 1.f / 60.f, 1e-4f);
    }
}

}  // namespace
