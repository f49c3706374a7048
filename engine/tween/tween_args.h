#pragma once
#include <functional>
#include <optional>

#include "engine/tween/ease.h"
#include "engine/tween/loop_type.h"

namespace engine {

// Named arguments of the table-style facade (Tweener::moveTo, rotateTo, scaleTo).
// Written with designated initializers, fields in this order:
//   tweens.moveTo(sign, {.y = 0.f, .easeType = Ease::InOutBounce});
// Axes left empty keep their value.
struct TweenArgs {
    std::optional<float> x{}, y{}, z{};
    float time = 1.f;   // seconds
    float delay = 0.f;  // seconds before the tween starts (same clock as the tween)
    Ease easeType = Ease::OutExpo;
    LoopType loopType = LoopType::Once;
    bool isLocal = true;                 // moveTo / rotateTo: local values, else world
    bool ignoreTimeScale = false;        // real time instead of game time
    std::function<void()> onComplete{};  // once, when a tween with LoopType::Once ends
};

}  // namespace engine
