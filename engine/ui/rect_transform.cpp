/*
 * Sets a UI element's anchors and size, and keeps its anchored position in the Transform alone, so
 * there is no second copy to fall out of step.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/transform.h"

namespace engine {

Vec2 RectTransform::anchoredPosition() const { return Vec2(transform().localPosition()); }

void RectTransform::setAnchoredPosition(const Vec2& p) {
    // Reading z back first lets a 2D move keep the depth.
    const Vec3 at = transform().localPosition();
    transform().setLocalPosition(Vec3(p, at.z));
}

Vec3 RectTransform::anchoredPosition3D() const { return transform().localPosition(); }
void RectTransform::setAnchoredPosition3D(const Vec3& p) { transform().setLocalPosition(p); }

void RectTransform::stretchToParent() {
    anchorMin = Vec2(0.f);
    anchorMax = Vec2(1.f);
    size = Vec2(0.f);
    setAnchoredPosition(Vec2(0.f));
}

void RectTransform::place(const Vec2& at, const Vec2& newSize) {
    anchorMin = anchorMax = Vec2(0.5f);
    size = newSize;
    setAnchoredPosition(at);
}

}  // namespace engine
