#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/tween/tweener.h"

namespace engine {

void Graphic::setRenderedAlpha(float alpha) { renderedAlpha_ = std::clamp(alpha, 0.f, 1.f); }

int Graphic::crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    if (!engine().services().tweens) {
        setRenderedAlpha(alpha);
        return 0;
    }
    return engine().tweens().alpha(*this, alpha, duration).setIgnoreTimeScale(ignoreTimeScale).id();
}

}  // namespace engine
