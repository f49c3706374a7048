/*
 * Weakens a bus by scaling its tyre friction, both brake forces and its grip assist by one share.
 * The values are scaled in place, so a second call scales tireGrip again: 0.7 twice leaves 0.49.
 */
#include "game/mission/wet_grip.h"

#include "engine/core/scene_object.h"
#include "engine/vehicle/bus_controller.h"
#include "game/mission/handle_tyre_grip.h"

bool applyWetGrip(engine::SceneObject& bus, float share) {
    auto* controller = bus.get<engine::BusController>();
    auto* assist = bus.get<HandleTyreGrip>();
    // Both parts are checked before either is touched, so a false result means an unchanged bus.
    if (!controller || !assist) return false;
    if (share >= 1.f) return true;
    engine::VehicleSettings s = controller->settings();
    s.frictionSlip *= share;
    s.brakeForce *= share;
    s.handbrakeForce *= share;
    controller->setSettings(s);
    assist->tireGrip *= share;
    return true;
}
