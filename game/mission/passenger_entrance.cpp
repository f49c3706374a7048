/*
 * When a collider tagged "Back Door" enters, switches off the current controller's passenger and
 * lowers isVehicleArrive, so that controller's update() stops walking it.
 */
#include "game/mission/passenger_entrance.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/mission/passenger_controller_script.h"

void PassengerEntrance::onTriggerEnter(engine::Collider& other) {
    if (!other.object().compareTag("Back Door")) return;
    auto* controller = need(PassengerControllerScript::instance, "PassengerControllerScript");
    if (!controller) return;
    if (auto* body = need(controller->passenger, "PassengerControllerScript.passenger"))
        body->setActive(false);
    controller->isVehicleArrive = false;
}
