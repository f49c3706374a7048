/*
 * Works out when a frame may end and waits for it, through a supplied hook or by sleeping the
 * thread.
 */
#include "app/frame_pacing.h"

#include <thread>

namespace app {

void LoopClock::waitUntil(Clock::time_point t) const {
    if (sleepUntil)
        sleepUntil(t);
    else
        std::this_thread::sleep_until(t);
}

std::optional<LoopClock::Clock::time_point> frameEnd(LoopClock::Clock::time_point start, bool vsync,
                                                     int cap) {
    if (vsync && (cap <= 0 || cap >= kUncappedPace)) return std::nullopt;
    // A cap of 30 gives 33333 microseconds; no cap gives 16666.
    const int pace = cap > 0 ? cap : kUncappedPace;
    return start + std::chrono::microseconds(1000000 / pace);
}

}  // namespace app
