#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/force_mode.h"
#include "engine/physics/rigidbody_constraints.h"

namespace engine {

class PhysicsWorld;
namespace physics_detail {
struct BodyRecord;
}

// A simulated body: the box colliders of the same object make its shape. Its pose is written to
// the transform after every physics step; a pose that game code writes to the transform (or a
// movePosition/moveRotation) moves the body at the next step, kinematic or not.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }  // kilograms
    void setMass(float kg);
    // Linear drag: the velocity loses drag * dt of itself per step (0 = none).
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    // A kinematic body is moved only by its transform or movePosition; forces are ignored.
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);
    unsigned constraints() const { return constraints_; }
    void setConstraints(unsigned constraints);  // RigidbodyConstraints flags
    // Bodies may rest (stop simulating) when still; vehicles turn this off.
    void setSleepAllowed(bool allowed);

    Vec3 velocity() const;  // world, m/s
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  // world, rad/s
    void setAngularVelocity(const Vec3& w);
    // Velocity of a world point carried by the body.
    Vec3 pointVelocity(const Vec3& worldPoint) const;

    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // Continuous force (N, world axes) gathered for the coming step, and the one the last step applied.
    const Vec3& pendingForce() const { return pendingForce_; }
    const Vec3& lastStepForce() const { return lastStepForce_; }

    // Moves the body at the next physics step. Kinematic bodies carry the motion into contacts;
    // a dynamic body is placed there at rest.
    void movePosition(const Vec3& world);
    void moveRotation(const Quat& world);

    // Centre of mass in the object's local space; by default the centre of its colliders.
    Vec3 centerOfMass() const;
    void setCenterOfMass(const Vec3& local);
    void resetCenterOfMass();

    bool isSleeping() const;
    void wakeUp();
    // Taking part in a physics world right now.
    bool inWorld() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    physics_detail::BodyRecord& record() { return *record_; }
    const physics_detail::BodyRecord& record() const { return *record_; }

private:
    friend class PhysicsWorld;
    PhysicsWorld* world() const;
    void changed();

    std::unique_ptr<physics_detail::BodyRecord> record_;
    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    bool sleepAllowed_ = true;
    bool customCom_ = false;
    bool registered_ = false;
    unsigned constraints_ = FreezeNone;
    Vec3 com_{0.f};
    Vec3 pendingForce_{0.f}, pendingTorque_{0.f}, pendingImpulse_{0.f}, pendingAngularImpulse_{0.f};
    Vec3 lastStepForce_{0.f};
    Vec3 storedVelocity_{0.f}, storedAngularVelocity_{0.f};  // while out of the world
};

}  // namespace engine
