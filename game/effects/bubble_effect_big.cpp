/*
 * Runs a looping swell from onEnable() and cancels it in onDisable().
 */
#include "game/effects/bubble_effect_big.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweener.h"

void bubbleEffectBig::onEnable() {
    if (!need(engine().services().tweens, "tweener")) return;
    // The target is relative to the current scale: stopped at 2, the next enable swells from 2 to
    // 8.
    id1 = engine()
              .tweens()
              .scale(object(), transform().localScale() * 4.f, 1.f)
              .setEase(engine::Ease::InOutSine)
              .setIgnoreTimeScale()
              .setLoopRestart()
              .id();
}

void bubbleEffectBig::onDisable() {
    if (!engine().services().tweens) return;
    engine().tweens().cancel(id1);
    engine().tweens().cancel(id2);
}
