#pragma once
#include <cstdint>

namespace engine {

// The eases of the tweener. The numbers are what scenes store; keep the order.
enum class Ease : std::uint8_t {
    InQuad = 0, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    Linear,
    Spring,
    InBounce, OutBounce, InOutBounce,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    Punch,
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
