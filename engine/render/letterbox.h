#pragma once
#include "engine/core/math.h"

namespace engine {

// The UI's reference resolution fitted into a window at 16:9, with black bars on the
// longer side. Window pixels have their origin at the top-left, y down; the GL viewport and
// reference coordinates (as the UI's) have theirs at the bottom-left, y up.
class Letterbox {
public:
    static constexpr float kReferenceWidth = 1280.f;
    static constexpr float kReferenceHeight = 720.f;

    struct Rect {
        int x, y, width, height;
    };

    Letterbox(int windowWidth, int windowHeight);

    Rect viewport() const { return viewport_; }  // bottom-left origin, for glViewport
    float scale() const { return scale_; }       // window pixels per reference pixel
    // A window pixel in reference coordinates; points on the bars land outside 0..1280 x 0..720.
    Vec2 toReference(const Vec2& window) const;
    Vec2 toWindow(const Vec2& reference) const;

private:
    int windowHeight_;
    Rect viewport_;
    float scale_;
};

}  // namespace engine
