#pragma once
#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace engine {

// The UI is laid out in a reference resolution of 1280 x 720 that scales with the screen;
// the renderer letterboxes it to 16:9. Reference coordinates: origin at the bottom-left
// corner, x to the right, y up, in reference pixels.
struct ReferenceFrame {
    static constexpr float kWidth = 1280.f;
    static constexpr float kHeight = 720.f;
    static Rect full() { return {{0.f, 0.f}, {kWidth, kHeight}}; }

    // The 16:9 viewport inside a window, in window pixels (origin top-left, y down).
    static Rect viewport(const Vec2& windowSize);
    // A window pixel (origin top-left, y down) in reference coordinates; points in the
    // letterbox bars land outside 0..1280 x 0..720.
    static Vec2 toReference(const Vec2& windowPixel, const Vec2& windowSize);
};

}  // namespace engine
