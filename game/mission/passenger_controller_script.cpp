/*
 * Two flags, read each frame, drive the passenger. While isVehicleArrive is up, the body walks and
 * is open to physics, until PassengerEntrance lowers the flag at the door. While isvehicleParked
 * is up, the body turns toward its target until the delayed DisableTarget puts it back and lowers
 * the flag.
 */
#include "game/mission/passenger_controller_script.h"

#include <algorithm>
#include <glm/ext/quaternion_common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/animator.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody.h"

void PassengerControllerScript::start() {
    becomeInstance();
    isVehicleArrive = false;
    isvehicleParked = false;
}

void PassengerControllerScript::setParked(bool walking) {
    if (auto* animator = need(m_animatorObj, "PassengerControllerScript.m_animatorObj"))
        animator->setBool("IsParked", walking);
}

void PassengerControllerScript::update() {
    if (isVehicleArrive) {
        setParked(true);
        if (auto* body = need(passenger, "PassengerControllerScript.passenger"))
            if (auto* rb = need(body->get<engine::Rigidbody>(), "the passenger's rigid body"))
                rb->setKinematic(false);
        // Arrival takes precedence: with both flags up, the parked branch waits.
        return;
    }
    if (!isvehicleParked) return;
    setParked(true);
    auto* body = need(passenger, "PassengerControllerScript.passenger");
    if (!body) return;
    body->setActive(true);
    if (auto* target = need(targettowardsHardle, "PassengerControllerScript.targettowardsHardle")) {
        auto& t = body->transform();
        const engine::Vec3 towards = target->transform().position() - t.position();
        // Normalizing a zero vector would give an invalid rotation, so a passenger within about a
        // millionth of a unit of the target keeps its heading.
        if (glm::dot(towards, towards) > 1e-12f) {
            // Each frame covers a share of the remaining turn: 0.12 of it at 0.02 s. The cap at 1
            // stops a frame longer than 1/6 s from turning past the target.
            const float step = std::min(6.f * engine().time().deltaTime, 1.f);
            t.setRotation(glm::slerp(t.rotation(), engine::lookRotation(glm::normalize(towards)), step));
        }
    }
    // Scheduled again on every frame while the bus stays parked, as the first call clears the flag.
    invoke("DisableTarget", 5.f, [this] { DisableTarget(); });
}

void PassengerControllerScript::DisableTarget() {
    setParked(false);
    auto* body = need(passenger, "PassengerControllerScript.passenger");
    if (body) {
        auto& t = body->transform();
        t.setLocalPosition(temporaryPosition);
        // The position is restored relative to the holder, but the rotation is the world identity,
        // whichever way the holder faces.
        t.setRotation(engine::Quat(1.f, 0.f, 0.f, 0.f));
        if (auto* rb = need(body->get<engine::Rigidbody>(), "the passenger's rigid body"))
            rb->setKinematic(true);
        if (auto* holder = need(t.parent(), "the passenger's holder")) holder->object().setActive(false);
    }
    // Lowered even when the body is missing; otherwise update() would go on scheduling this call.
    isvehicleParked = false;
}
