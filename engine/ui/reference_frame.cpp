#include "engine/ui/reference_frame.h"

namespace engine {

Rect ReferenceFrame::viewport(const Vec2& window) {
    if (window.x <= 0.f || window.y <= 0.f) return {};
    const float aspect = kWidth / kHeight;
    Vec2 size = window;
    if (window.x / window.y > aspect)
        size.x = window.y * aspect;  // bars left and right
    else
        size.y = window.x / aspect;  // bars above and below
    const Vec2 min = (window - size) * 0.5f;
    return {min, min + size};
}

Vec2 ReferenceFrame::toReference(const Vec2& pixel, const Vec2& window) {
    const Rect vp = viewport(window);
    const Vec2 size = vp.size();
    if (size.x <= 0.f || size.y <= 0.f) return Vec2(-1.f);
    const Vec2 f = (pixel - vp.min) / size;
    return {f.x * kWidth, (1.f - f.y) * kHeight};
}

}  // namespace engine
