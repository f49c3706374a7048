/*
 * Builds the bus in dependency order: the controller goes on last because it looks up the
 * Rigidbody and DrivingInput on the same object.
 */
#include "engine/vehicle/bus_assembly.h"

#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/bus_controller.h"
#include "engine/vehicle/driving_input.h"

namespace engine {

BusController& assembleBus(SceneObject& object, const VehicleSettings& settings) {
    auto& rb = object.add<Rigidbody>();
    rb.setMass(settings.mass);
    rb.setCenterOfMass(settings.centerOfMass);
    // Wheel forces come as impulses, which do not wake a sleeping Bullet body.
    rb.setSleepAllowed(false);
    rb.setAngularDrag(0.2f);
    auto& box = object.add<BoxCollider>();
    box.setSize(settings.size);
    box.setCenter(settings.bodyCenter);
    object.add<DrivingInput>();
    return object.add<BusController>(settings);
}

}  // namespace engine
