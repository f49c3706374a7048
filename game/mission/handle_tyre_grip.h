#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class BusController;
class Rigidbody;
}  // namespace engine

// Keeps a heavy bus planted: sideways grip against sliding, a downforce growing with speed, and
// after 0.3 s in the air an extra pull down of twice its weight so that it lands sooner. Sits on
// the bus's root next to its BusController and Rigidbody.
class HandleTyreGrip : public engine::Behaviour {
public:
    float tireGrip = 100.f;
    float zVel = 0.f;  // forward speed in the bus's frame, measured each physics step

    void start() override;
    void update() override;
    void fixedUpdate() override;

private:
    friend struct HandleTyreGripProbe;  // lets tests set the clock of the air time
    bool findParts();

    float airTime = 0.f;    // since the last frame on which a wheel touched the ground
    int tiresOnGround = 0;  // on the last frame
    float xVel = 0.f;       // sideways speed in the bus's frame, positive to its right
    engine::Ref<engine::BusController> bus_;
    engine::Ref<engine::Rigidbody> body_;
    bool reported_ = false;
};
