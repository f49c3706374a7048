/*
 * Pulses the object's scale by chaining tweens: when one ends, its callback starts the opposite
 * one, and id is renewed with each.
 */
#include "game/effects/bubble_effect.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweener.h"

namespace {
constexpr float kShrink = 0.92f;
constexpr float kGrow = 1.0869565f;  // 1 / 0.92: a shrink and a grow come back to the start
constexpr float kHalfPulse = 0.6f;
}  // namespace

void bubbleEffect::start() {
    shrink();
    becomeInstance();
}

void bubbleEffect::shrink() { pulseTo(kShrink, &bubbleEffect::grow); }
void bubbleEffect::grow() { pulseTo(kGrow, &bubbleEffect::shrink); }

// The factor applies to the scale at the time of the call, so 1 goes to 0.92 and back to 1.
void bubbleEffect::pulseTo(float factor, void (bubbleEffect::*next)()) {
    if (!need(engine().services().tweens, "tweener")) return;
    // The callback goes through a Ref, so the chain ends if this object is gone by then.
    engine::Ref<bubbleEffect> self(this);
    id = engine()
             .tweens()
             .scale(object(), transform().localScale() * factor, kHalfPulse)
             .setEase(engine::Ease::InOutSine)
             .setIgnoreTimeScale()
             .setOnComplete([self, next] {
                 if (bubbleEffect* b = self.get()) (b->*next)();
             })
             .id();
}
