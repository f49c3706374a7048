#pragma once
#include <cstdint>

namespace engine {

// The eases of the tweener. The numbers are what scenes store; keep the order.
enum class Ease : std::uint8_t {
    InQuad = 0,
    OutQuad = 1,
    InOutQuad = 2,
    InCubic = 3,
    OutCubic = 4,
    InOutCubic = 5,
    InQuart = 6,
    OutQuart = 7,
    InOutQuart = 8,
    InQuint = 9,
    OutQuint = 10,
    InOutQuint = 11,
    InSine = 12,
    OutSine = 13,
    InOutSine = 14,
    InExpo = 15,
    OutExpo = 16,
    InOutExpo = 17,
    InCirc = 18,
    OutCirc = 19,
    InOutCirc = 20,
    Linear = 21,
    Spring = 22,
    InBounce = 23,
    OutBounce = 24,
    InOutBounce = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InElastic = 29,
    OutElastic = 30,
    InOutElastic = 31,
    Punch = 32,
};
inline constexpr int kEaseCount = 33;

// The ease stored as a number in a scene; out-of-range numbers read as Linear.
Ease easeFromIndex(int index);
const char* easeName(Ease ease);

// Eased progress for t in 0..1 (clamped): the tweened value is start + (end - start) * f.
// Every ease gives 0 at t = 0 and 1 at t = 1 except Punch, which starts and ends at 0.
float evaluateEase(Ease ease, float t);

// Overshoots and settles on the target at t = 1.
float springEase(float t);
// A damped shake of amplitude 1 that ends where it started.
float punchEase(float t);

}  // namespace engine
