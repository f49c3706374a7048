#include "game/effects/walk_cycle.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace {
constexpr float kPi = 3.14159265f;

void swing(const engine::Ref<engine::SceneObject>& limb, float degrees) {
    if (limb) limb->transform().setLocalEulerAngles({degrees, 0.f, 0.f});
}
}  // namespace

void WalkCycle::lateUpdate() {
    const engine::Vec3 at = transform().position();
    const float dt = engine().time().deltaTime;
    engine::Vec3 moved = seen_ ? at - last_ : engine::Vec3(0.f);
    moved.y = 0.f;
    last_ = at;
    seen_ = true;
    const float distance = glm::length(moved);
    // A jump (put back at the stop, shown elsewhere) is not a step.
    const float step = distance < 1.f ? distance : 0.f;
    phase_ = std::fmod(phase_ + kPi * step / std::max(stride, 0.05f), 2.f * kPi);
    const bool walking = dt > 0.f && step / dt > 0.2f;
    // Into a walk and out of it over about a fifth of a second.
    const float rate = std::clamp(dt * 5.f, 0.f, 1.f);
    amount_ += ((walking ? 1.f : 0.f) - amount_) * rate;
    if (!walking && amount_ < 0.02f) amount_ = 0.f;
    // A figure at rest is left alone: a transform written every frame counts as moving, and
    // moving things have their shadows drawn again every frame.
    if (amount_ == 0.f && still_) return;
    still_ = amount_ == 0.f;
    const float wave = std::sin(phase_) * amount_;
    swing(leftLeg, legSwing * wave);
    swing(rightLeg, -legSwing * wave);
    swing(leftArm, -armSwing * wave);
    swing(rightArm, armSwing * wave);
}
