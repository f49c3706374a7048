#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class SceneObject;
}

// A camera that trails its target from behind and above: its heading and height lag behind
// the target's, its distance behind the target does not. Shared by SmoothFollow and
// SmoothFollow1, which differ only in how they find the target.
class ChaseCamera : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> target;  // the followed object (its transform)
    float distance = 6.f;                     // horizontally behind the target, world units
    float height = 1.5f;                      // above the target's origin, world units
    float heightDamping = 2.f;                // per second
    float rotationDamping = 3.f;              // per second

    // One step towards the target, by the last frame's game time; nothing without a target.
    void follow();
};
