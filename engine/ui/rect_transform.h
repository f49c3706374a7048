#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// The screen rectangle of a UI element, relative to its parent's rectangle (a canvas is the
// whole reference frame, see ReferenceFrame). The anchors are fractions of the parent's
// rectangle; the pivot is a fraction of this one. The anchored position is the offset of the
// pivot from the anchor point, and is the object's local position: tweening the local
// position or the anchored position moves the same thing. The local scale scales the
// rectangle (and its children) about the pivot.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    // Added to the size of the anchors' rectangle: with anchorMin == anchorMax, the size.
    Vec2 size{100.f, 100.f};

    Vec2 anchoredPosition() const;
    void setAnchoredPosition(const Vec2& p);
    Vec3 anchoredPosition3D() const;
    void setAnchoredPosition3D(const Vec3& p);

    // Anchors at the parent's corners and no extra size: fills the parent.
    void stretchToParent();
    // Centre anchors, given size and anchored position.
    void place(const Vec2& anchoredPosition, const Vec2& size);
};

}  // namespace engine
