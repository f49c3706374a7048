#pragma once
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/vehicle/driving_command.h"
#include "engine/vehicle/vehicle_settings.h"
#include "engine/vehicle/wheel_pose.h"

namespace engine {

class Rigidbody;

// Drives the bus on four ray-cast wheels. Needs a Rigidbody (and a BoxCollider for the body) on
// the same object; reads the DrivingInput there every physics step, or the command set with
// setCommand when there is none. The settings are applied to the body when the bus starts.
class BusController : public Behaviour {
public:
    BusController();
    explicit BusController(const VehicleSettings& settings);
    ~BusController() override;

    const VehicleSettings& settings() const { return settings_; }
    // Takes effect at once (the wheels are rebuilt).
    void setSettings(const VehicleSettings& settings);

    // Used when the object has no DrivingInput.
    void setCommand(const DrivingCommand& command) { command_ = command; }
    const DrivingCommand& lastCommand() const { return last_; }

    float forwardSpeed() const;  // m/s along the bus's forward axis, negative when reversing
    float speedKmh() const;      // absolute
    float steerDegrees() const { return steer_; }
    // Per-wheel ground contact after the last physics step.
    bool grounded(Wheel wheel) const;
    int wheelsOnGround() const;
    WheelPose wheelPose(Wheel wheel) const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void fixedUpdate() override;

private:
    struct Vehicle;
    bool ensureVehicle();
    void dropVehicle();
    void applyToBody(Rigidbody& rb);

    VehicleSettings settings_;
    DrivingCommand command_;
    DrivingCommand last_;
    std::unique_ptr<Vehicle> vehicle_;
    float steer_ = 0.f;  // degrees, current front-wheel angle
    bool reported_ = false;
    // Drawn spin per wheel: Bullet keeps rolling a braked wheel, a locked one should stand.
    float spin_[kWheelCount] = {};
    bool locked_[kWheelCount] = {};
};

}  // namespace engine
