#pragma once
#include <cstdint>

namespace engine {

// Frame timing. Game time follows timeScale; real time does not.
struct Time {
    static constexpr float kFixedStep = 0.02f;  // seconds of game time per physics step
    static constexpr int kMaxFixedStepsPerFrame = 8;

    float timeScale = 1.f;
    float deltaTime = 0.f;          // scaled; reads kFixedStep inside a fixed step
    float unscaledDeltaTime = 0.f;  // real seconds of this frame
    double time = 0.0;              // game seconds since start
    double unscaledTime = 0.0;      // real seconds since start
    double fixedTime = 0.0;         // game seconds advanced by whole fixed steps
    std::uint64_t frameCount = 0;
    // Real seconds the previous frame took to update, draw and present, without the wait that
    // paces frames (nor, with vsync, the wait for the display); negative where nobody measures
    // it (headless runs).
    float frameWorkSeconds = -1.f;
    bool inFixedStep = false;
};

}  // namespace engine
