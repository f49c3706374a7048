#pragma once
#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace engine {

// How much of a screen's edges notches, rounded corners and a home bar take, in window pixels
// from each edge. Nothing interactive or essential is laid out there.
struct SafeInsets {
    float left = 0.f, top = 0.f, right = 0.f, bottom = 0.f;
};

// The UI is laid out in a reference resolution of 1280 x 720 that scales with the screen. On a
// screen of another shape the reference frame grows on the longer side (wider on 21:9, taller
// on 4:3) so that it covers the whole screen: a reference pixel keeps one size, elements
// anchored to an edge follow that edge, and centred ones stay in the middle. Reference
// coordinates: origin at the bottom-left corner, x to the right, y up, in reference pixels.
struct ReferenceFrame {
    static constexpr float kWidth = 1280.f;
    static constexpr float kHeight = 720.f;
    static Rect full() { return {{0.f, 0.f}, {kWidth, kHeight}}; }

    // The reference frame's size on a window of this size (window pixels): at least 1280 x 720.
    static Vec2 canvasSize(const Vec2& windowSize);
    // A window pixel (origin top-left, y down) in reference coordinates of that frame.
    static Vec2 toReference(const Vec2& windowPixel, const Vec2& windowSize);
    // The part of that frame clear of the insets, in reference coordinates; never empty.
    static Rect safeArea(const Vec2& windowSize, const SafeInsets& insets);
};

}  // namespace engine
