#include "engine/render/letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox::Letterbox(int windowWidth, int windowHeight) : windowHeight_(std::max(windowHeight, 1)) {
    const int w = std::max(windowWidth, 1), h = windowHeight_;
    scale_ = std::min(static_cast<float>(w) / kReferenceWidth, static_cast<float>(h) / kReferenceHeight);
    int vw = std::max(1, static_cast<int>(std::lround(kReferenceWidth * scale_)));
    int vh = std::max(1, static_cast<int>(std::lround(kReferenceHeight * scale_)));
    // A bar of one pixel (854 x 480 is not quite 16:9) is rounding, not a letterbox.
    if (w - vw <= 1) vw = w;
    if (h - vh <= 1) vh = h;
    viewport_ = {(w - vw) / 2, (h - vh) / 2, vw, vh};
}

Vec2 Letterbox::toReference(const Vec2& window) const {
    const float left = static_cast<float>(viewport_.x);
    const float bottom = static_cast<float>(windowHeight_ - viewport_.y);  // in window rows
    return {(window.x - left) / scale_, (bottom - window.y) / scale_};
}

Vec2 Letterbox::toWindow(const Vec2& reference) const {
    const float left = static_cast<float>(viewport_.x);
    const float bottom = static_cast<float>(windowHeight_ - viewport_.y);
    return {left + reference.x * scale_, bottom - reference.y * scale_};
}

}  // namespace engine
