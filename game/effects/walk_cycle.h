#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class SceneObject;
}

// Swings a figure's legs and arms (pivots at the hips and shoulders, turned about their X
// axis) as the figure moves over the ground: one stride of legs per `stride` metres, so the
// feet keep pace with the body; arms swing against the legs. At rest the limbs ease back
// straight. Only the horizontal movement of the figure counts.
class WalkCycle : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> leftLeg, rightLeg, leftArm, rightArm;
    float stride = 0.7f;    // metres per step
    float legSwing = 28.f;  // degrees forward and back at full pace
    float armSwing = 20.f;

    float phase() const { return phase_; }    // radians, one turn every two steps
    float amount() const { return amount_; }  // 0 standing .. 1 walking

    void lateUpdate() override;

private:
    bool seen_ = false;
    engine::Vec3 last_{0.f};
    float phase_ = 0.f;
    float amount_ = 0.f;
    bool still_ = false;  // the limbs have been put straight
};
