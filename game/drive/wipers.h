#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class SceneObject;
}

// Two wiper blades sweeping the windscreen in the driver's cab while it rains. They hang in the
// cab (built by CameraModes on the first switch to it), so they show only from the driver's seat.
class Wipers : public engine::Behaviour {
public:
    float period = 1.4f;  // seconds of game time for one sweep across and back

    void lateUpdate() override;

    engine::SceneObject* blades() const { return blades_.get(); }

private:
    void build(engine::SceneObject& cab);

    engine::Ref<engine::SceneObject> blades_;
    float time_ = 0.f;
};
