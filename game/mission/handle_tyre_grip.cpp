/*
 * Adds forces to the bus's Rigidbody on top of the normal physics. update counts the grounded
 * wheels and times how long none has touched; fixedUpdate uses both to choose between grip with
 * downforce and a faster fall. Both do nothing until the controller and the body are found.
 */
#include "game/mission/handle_tyre_grip.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/bus_controller.h"

void HandleTyreGrip::start() {
    xVel = 0.f;
    zVel = 0.f;
}

bool HandleTyreGrip::findParts() {
    if (!bus_) bus_ = object().get<engine::BusController>();
    if (!body_) body_ = object().get<engine::Rigidbody>();
    if (bus_ && body_) return true;
    // One line, not one per frame.
    if (!reported_) reportMissing(bus_ ? "Rigidbody of the bus" : "BusController of the bus");
    reported_ = true;
    return false;
}

void HandleTyreGrip::update() {
    if (!findParts()) return;
    tiresOnGround = 0;
    for (int w = 0; w < engine::kWheelCount; ++w) {
        if (!bus_->grounded(engine::Wheel(w))) continue;
        ++tiresOnGround;
        airTime = 0.f;
    }
    if (tiresOnGround == 0) airTime += engine().time().deltaTime;
}

void HandleTyreGrip::fixedUpdate() {
    if (!findParts()) return;
    engine::Rigidbody& rb = *body_;
    const float dt = engine().time().deltaTime;
    // Turning the world velocity back by the bus's rotation makes x its sideways part, whatever
    // the heading.
    const engine::Vec3 v = glm::inverse(transform().rotation()) * rb.velocity();
    xVel = v.x;
    zVel = v.z;
    if (tiresOnGround > 0 || airTime < 0.3f) {
        // With the default tireGrip, sliding right at 2 gives 2 * 100 * -140 = -28000 before dt,
        // so the push is to the left.
        rb.addForce(transform().right() * xVel * (tireGrip * -140.f) * dt);
        rb.addForce(transform().up() * (std::fabs(zVel) * -55000.f) * dt);
    } else if (airTime > 0.3f) {
        const engine::PhysicsWorld* world = engine().services().physics;
        const engine::Vec3 gravity = world ? world->gravity() : engine::Vec3(0.f, -9.81f, 0.f);
        rb.addForce(gravity * rb.mass() * 2.f);
    }
}
