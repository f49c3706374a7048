#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class SceneObject;
}

// A bus's plug doors: the leaves step out of the body and slide apart along it. They follow
// how far `gate` has turned toward `openAngle` (the door's swing, which the cut-scenes run),
// so the sequences keep their timing and the gate itself stays an invisible hinge. Leaves come
// in pairs: the first of a pair slides forward, the second back.
class SlidingDoor : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> gate;
    float openAngle = 80.f;  // degrees of the gate's yaw at fully open
    float stepOut = 0.1f;    // metres out of the body
    float slide = 0.6f;      // metres along it
    std::vector<engine::Ref<engine::SceneObject>> leaves;

    // 0 shut .. 1 open, from the gate's turn.
    float openness() const;

    void lateUpdate() override;

private:
    std::vector<engine::Vec3> closed_;
    float shown_ = -1.f;  // the openness the leaves were last put at
};
