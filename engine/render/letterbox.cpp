/*
 * Maps points between window pixels and reference units with one scale, taken from the heights,
 * and a vertical flip.
 */
#include "engine/render/letterbox.h"

#include <algorithm>

#include "engine/ui/reference_frame.h"

namespace engine {

// Sizes below 1, as a minimised window may report, become 1, keeping the scale above zero.
Letterbox::Letterbox(int windowWidth, int windowHeight) : windowHeight_(std::max(windowHeight, 1)) {
    const int w = std::max(windowWidth, 1), h = windowHeight_;
    viewport_ = {0, 0, w, h};
    reference_ = ReferenceFrame::canvasSize(Vec2(static_cast<float>(w), static_cast<float>(h)));
    scale_ = static_cast<float>(h) / reference_.y;
}

// With height 1440 and scale 2, window (200, 1040) gives (100, 200).
Vec2 Letterbox::toReference(const Vec2& window) const {
    return {window.x / scale_, (static_cast<float>(windowHeight_) - window.y) / scale_};
}

Vec2 Letterbox::toWindow(const Vec2& reference) const {
    return {reference.x * scale_, static_cast<float>(windowHeight_) - reference.y * scale_};
}

}  // namespace engine
