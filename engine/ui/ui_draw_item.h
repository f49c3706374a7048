#pragma once
#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace engine {

class Graphic;
class SceneObject;

// One element to draw, in draw order (later items on top). The pointers are valid until
// the next frame's structural changes; do not keep them.
struct UiDrawItem {
    SceneObject* object = nullptr;
    const Graphic* graphic = nullptr;  // an Image or a Text
    Rect rect;                         // reference coordinates
    float alpha = 1.f;                 // canvas groups' alpha x rendered alpha (colour alpha apart)
    int canvasSortOrder = 0;
    bool dimmed = false;  // on or inside a button or slider that is not interactable
};

// How a dimmed element is drawn: greyed, darker and half see-through, so that a control that
// cannot be pressed never looks like one that can.
inline Vec4 dimmedColour(const Vec4& c) {
    const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    const float keep = 0.35f;  // of the colour's own hue
    return {0.7f * (grey + (c.r - grey) * keep), 0.7f * (grey + (c.g - grey) * keep),
            0.7f * (grey + (c.b - grey) * keep), 0.5f * c.a};
}

}  // namespace engine
