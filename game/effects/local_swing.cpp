/*
 * Starts one ping-pong tween on a single local axis, and leaves the object where it is when the
 * axis name or the tweener is missing.
 */
#include "game/effects/local_swing.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweener.h"
#include "game/effects/axis_name.h"

void LocalSwing::start() {
    const int a = axisIndex(axis);
    if (a < 0) {
        reportMissing("axis \"" + axis + "\"");
        return;
    }
    if (!need(engine().services().tweens, "tweener")) return;
    engine()
        .tweens()
        .moveLocalAxis(object(), a, value, time)
        .setDelay(delay)
        .setEase(easeType)
        .setLoopPingPong();
}
