/*
 * Copies the pose of one physics wheel onto its model, set back for a trailing axle.
 */
#include "game/mission/bus_wheel.h"

#include "engine/core/scene_object.h"
#include "engine/vehicle/bus_controller.h"

void BusWheel::lateUpdate() {
    auto* bus = object().getInParent<engine::BusController>();
    if (!bus) return;
    const engine::WheelPose pose = bus->wheelPose(wheel);
    if (pose.radius <= 0.f) return;  // no wheels yet (before the first physics step)
    const engine::Vec3 at = pose.position - bus->transform().forward() * behind;
    // The right-hand factor applies first, so the cylinder is laid onto the axle before steering
    // and spin turn it.
    transform().setPositionAndRotation(at, pose.rotation * engine::quatFromEuler({0.f, 0.f, 90.f}));
}
