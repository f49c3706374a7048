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

}  // namespace engine
