/*
 * Starts a linear one-second yaw tween on each enable, which runs on while game time is slowed or
 * stopped.
 */
#include "game/effects/horizontal_rotation.h"

#include "engine/core/engine.h"
#include "engine/tween/tweener.h"

void HorizontalRotation::onEnable() {
    if (!need(engine().services().tweens, "tweener")) return;
    engine()
        .tweens()
        .rotateLocal(object(), {0.f, value, 0.f}, 1.f)
        .setEase(engine::Ease::Linear)
        .setIgnoreTimeScale();
}
