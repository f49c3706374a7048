#pragma once
#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/engine.h"

namespace testsupport {

// Runs 60 Hz frames until `done` holds or `limitSeconds` of wall-clock time pass; a short
// sleep between frames lets loopback transfers make progress. Returns whether `done` held.
inline bool runFramesUntil(engine::Engine& engine, const std::function<bool()>& done,
                           double limitSeconds = 10.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine.runFrame(1.f / 60.f);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
}

// Runs exactly n frames, pausing briefly between them as above.
inline void runFrames(engine::Engine& engine, int n) {
    for (int i = 0; i < n; ++i) {
        engine.runFrame(1.f / 60.f);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

}  // namespace testsupport
