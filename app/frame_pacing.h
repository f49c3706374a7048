#pragma once
#include <chrono>
#include <functional>
#include <optional>

namespace app {

// The window loop's clock and its wait between frames. The game runs on the real ones; a test
// hands in its own to see the loop's pace without waiting for it.
struct LoopClock {
    using Clock = std::chrono::steady_clock;
    std::function<Clock::time_point()> now = [] { return Clock::now(); };
    std::function<void(Clock::time_point)> sleepUntil;  // empty: the thread sleeps

    void waitUntil(Clock::time_point t) const;
};

// Without vsync (or with a cap under the display's rate) nothing else holds the loop back.
constexpr int kUncappedPace = 60;

// When the frame begun at `start` may give way to the next: at its share of a second under the
// player's frame cap (0: none), or of kUncappedPace without vsync. Nothing to wait for when
// vsync alone paces at the display's rate.
std::optional<LoopClock::Clock::time_point> frameEnd(LoopClock::Clock::time_point start, bool vsync, int cap);

}  // namespace app
