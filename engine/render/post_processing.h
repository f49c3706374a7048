#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// A colour grade over the 3D view, off until enabled (setEnabled(true)). Put it on the
// camera's object or anywhere in the scene: the first active and enabled one applies.
class PostProcessing final : public Component {
public:
    PostProcessing() { setEnabled(false); }

    float exposure = 1.f;    // multiplies the colour
    float contrast = 1.08f;  // around mid grey
    float saturation = 1.12f;
    Vec3 tint{1.f, 0.98f, 0.95f};
    float vignette = 0.25f;  // 0: none, 1: black corners
};

}  // namespace engine
