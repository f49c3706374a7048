#include "engine/ui/reference_frame.h"

#include <algorithm>

namespace engine {

Vec2 ReferenceFrame::canvasSize(const Vec2& window) {
    if (window.x <= 0.f || window.y <= 0.f) return {kWidth, kHeight};
    const float scale = std::min(window.x / kWidth, window.y / kHeight);  // window pixels per reference pixel
    return {std::max(kWidth, window.x / scale), std::max(kHeight, window.y / scale)};
}

Vec2 ReferenceFrame::toReference(const Vec2& pixel, const Vec2& window) {
    if (window.x <= 0.f || window.y <= 0.f) return Vec2(-1.f);
    const Vec2 canvas = canvasSize(window);
    const Vec2 f = pixel / window;
    return {f.x * canvas.x, (1.f - f.y) * canvas.y};
}

Rect ReferenceFrame::safeArea(const Vec2& window, const SafeInsets& in) {
    const Vec2 canvas = canvasSize(window);
    if (window.x <= 0.f || window.y <= 0.f) return {{0.f, 0.f}, canvas};
    const Vec2 perPixel = canvas / window;
    Vec2 lo = Vec2(std::max(in.left, 0.f), std::max(in.bottom, 0.f)) * perPixel;
    Vec2 hi = canvas - Vec2(std::max(in.right, 0.f), std::max(in.top, 0.f)) * perPixel;
    // Insets that meet or cross leave a line in the middle of their overlap, not a negative area.
    const Vec2 mid = 0.5f * (lo + hi);
    lo = glm::min(lo, mid);
    hi = glm::max(hi, mid);
    return {glm::clamp(lo, Vec2(0.f), canvas), glm::clamp(hi, Vec2(0.f), canvas)};
}

}  // namespace engine
