/*
 * Hands an alpha fade to the tweener when that service exists; otherwise duration and
 * ignoreTimeScale have no effect, as nothing runs over time.
 */
#include "engine/tween/fade.h"

#include "engine/core/engine.h"
#include "engine/tween/tweener.h"
#include "engine/ui/graphic.h"

namespace engine {

int crossFadeAlpha(Graphic& graphic, float alpha, float duration, bool ignoreTimeScale) {
    Engine& engine = graphic.engine();
    if (!engine.services().tweens) {
        graphic.setRenderedAlpha(alpha);
        return 0;
    }
    return engine.tweens().alpha(graphic, alpha, duration).setIgnoreTimeScale(ignoreTimeScale).id();
}

}  // namespace engine
