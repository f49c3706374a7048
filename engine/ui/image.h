#pragma once
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

// A sprite (or plain colour) in the element's rectangle, optionally filled only in part.
class Image : public Graphic {
public:
    enum class Type : unsigned char { Simple, Filled };
    // Horizontal fills from the left edge; Radial fills clockwise from the top.
    enum class FillMethod : unsigned char { Horizontal, Radial };

    Sprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void setFillAmount(float amount);

private:
    float fillAmount_ = 1.f;
};

}  // namespace engine
