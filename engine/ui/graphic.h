#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// Something drawn in a UI rectangle: an image or a text.
class Graphic : public Component {
public:
    Vec4 colour{1.f, 1.f, 1.f, 1.f};
    // Receives pointers (and blocks what lies beneath it).
    bool raycastTarget = true;

    // The rendered alpha multiplies the colour's alpha when drawn, and is kept apart from
    // the colour so that cross-fades and colour changes do not undo each other.
    float renderedAlpha() const { return renderedAlpha_; }
    void setRenderedAlpha(float alpha);

private:
    float renderedAlpha_ = 1.f;
};

}  // namespace engine
