#pragma once

namespace engine {

class BusController;
class SceneObject;
struct VehicleSettings;

// Gives an object what a drivable bus needs: a Rigidbody, the body's BoxCollider, a
// DrivingInput and the BusController built from `settings`. Returns the controller.
BusController& assembleBus(SceneObject& object, const VehicleSettings& settings);

}  // namespace engine
