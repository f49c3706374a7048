#pragma once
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
};

}  // namespace engine
