#pragma once
#include "engine/core/math.h"

namespace engine {

// How the UI's reference frame lies on a window: it covers the whole window (no bars), grown
// on the longer side from 1280 x 720 (see ReferenceFrame). Window pixels have their origin at
// the top-left, y down; the GL viewport and reference coordinates (as the UI's) have theirs at
// the bottom-left, y up.
class Letterbox {
public:
    static constexpr float kReferenceWidth = 1280.f;
    static constexpr float kReferenceHeight = 720.f;

    struct Rect {
        int x, y, width, height;
    };

    Letterbox(int windowWidth, int windowHeight);

    Rect viewport() const { return viewport_; }        // the whole window, for glViewport
    float scale() const { return scale_; }             // window pixels per reference pixel
    Vec2 referenceSize() const { return reference_; }  // the reference frame on this window
    Vec2 toReference(const Vec2& window) const;
    Vec2 toWindow(const Vec2& reference) const;

private:
    int windowHeight_;
    Rect viewport_;
    float scale_;
    Vec2 reference_;
};

}  // namespace engine
