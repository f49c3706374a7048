/*
 * Pulses the scale while enabled: shrink() and grow() start each other as their tweens complete,
 * until onDisable() cancels them.
 */
#include "game/effects/bubble_fast.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweener.h"

namespace {
constexpr float kShrink = 0.98f;
constexpr float kGrow = 1.0204082f;  // 1 / 0.98
constexpr float kHalfPulse = 0.2f;
}  // namespace

// Starts from the present scale: stopped at 0.98, the next pulse shrinks to about 0.96.
void BubbleFast::onEnable() { shrink(); }

void BubbleFast::onDisable() {
    if (!engine().services().tweens) return;
    // Either half may be the one running, so both ids are cancelled.
    engine().tweens().cancel(id1);
    engine().tweens().cancel(id2);
}

void BubbleFast::shrink() {
    if (!need(engine().services().tweens, "tweener")) return;
    // The callback may come after this behaviour is gone; the Ref then gives null and the chain
    // ends.
    engine::Ref<BubbleFast> self(this);
    id1 = engine()
              .tweens()
              .scale(object(), transform().localScale() * kShrink, kHalfPulse)
              .setEase(engine::Ease::InOutSine)
              .setIgnoreTimeScale()
              .setOnComplete([self] {
                  if (BubbleFast* b = self.get()) b->grow();
              })
              .id();
}

void BubbleFast::grow() {
    if (!need(engine().services().tweens, "tweener")) return;
    engine::Ref<BubbleFast> self(this);
    id2 = engine()
              .tweens()
              .scale(object(), transform().localScale() * kGrow, kHalfPulse)
              .setEase(engine::Ease::InOutSine)
              .setIgnoreTimeScale()
              .setOnComplete([self] {
                  if (BubbleFast* b = self.get()) b->shrink();
              })
              .id();
}
