#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class SceneObject;

// The driving camera of the bus: trails its target from behind and above, easing towards the
// target's heading and place, after everything has moved for the frame. Disable it to hold the
// camera where it is; enabled again, it jumps back behind the target.
class VehicleCamera : public Behaviour {
public:
    Ref<SceneObject> target;
    float distance = 13.f;        // behind the target, m
    float height = 5.f;           // above the target's pivot, m
    float lookHeight = 1.8f;      // looks at this height above the pivot
    float positionDamping = 5.f;  // per second
    float rotationDamping = 3.f;  // per second
    // What the camera must not go into (layer masks; 0: nothing): solid colliders, and trigger
    // volumes that stand for things to see past, such as tree crowns. It pulls in along the line
    // to the point it looks at, to `clearance` short of the first one, and eases back out.
    unsigned solidObstacles = 0;
    unsigned softObstacles = 0;
    float clearance = 0.6f;  // m
    float closest = 2.f;     // m from the point it looks at

    // Jumps to the wanted place at once (also done when the camera is enabled).
    void snap();

    void onEnable() override { snapPending_ = true; }
    void lateUpdate() override;

private:
    void place(float headingDegrees, float t);
    // `at` moved in front of anything between `focus` and it.
    Vec3 clear(const Vec3& focus, const Vec3& at);
    float heading_ = 0.f;
    bool snapPending_ = true;
};

}  // namespace engine
