#pragma once
#include "engine/core/behaviour.h"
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

    // Jumps to the wanted place at once (also done when the camera is enabled).
    void snap();

    void onEnable() override { snapPending_ = true; }
    void lateUpdate() override;

private:
    void place(float headingDegrees, float t);
    float heading_ = 0.f;
    bool snapPending_ = true;
};

}  // namespace engine
