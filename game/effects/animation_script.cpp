/*
 * Starts one endless back-and-forth tween on the named local axis; an unknown axis is reported,
 * and without a tweener nothing moves.
 */
#include "game/effects/animation_script.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweener.h"
#include "game/effects/axis_name.h"

void AnimationScript::start() {
    const int a = axisIndex(axis);
    if (a < 0) {
        reportMissing("axis \"" + axis + "\"");
        return;
    }
    if (!need(engine().services().tweens, "tweener")) return;
    engine().tweens().moveLocalAxis(object(), a, value, 1.f).setEase(engine::Ease::Linear).setLoopPingPong();
}
