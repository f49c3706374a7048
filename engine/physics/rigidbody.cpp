/*
 * Gives game code a handle on one simulated body, with the Bullet object itself kept in the record
 * this component owns. Setting changes are stored here and flagged for a rebuild, and the world is
 * told while the component is registered with it. Forces and torques only add up in pending sums,
 * whereas a new velocity reaches a live dynamic body at once. Registration follows enable and
 * disable, and being registered is tracked separately from the record's own in-world flag.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_detail.h"
#include "engine/physics/physics_world.h"

namespace engine {

using physics_detail::fromBt;
using physics_detail::toBt;

Rigidbody::Rigidbody() : record_(std::make_unique<physics_detail::BodyRecord>()) {
    record_->owner.body = this;
}

// Defined here because the header only forward-declares BodyRecord, and unique_ptr needs the
// complete type to delete it.
Rigidbody::~Rigidbody() = default;

PhysicsWorld* Rigidbody::world() const { return engine().services().physics; }

void Rigidbody::changed() {
    // Set even while unregistered, so a setting changed on a disabled body still leaves its
    // rebuild request behind.
    record_->needsRebuild = true;
    if (registered_)
        if (PhysicsWorld* w = world()) w->changed(*this);
}

void Rigidbody::setMass(float kg) {
    // The floor keeps the mass positive, since Bullet treats zero mass as a static body;
    // setMass(0) stores 0.0001 kg.
    mass_ = std::max(kg, 1e-4f);
    changed();
}
void Rigidbody::setDrag(float drag) {
    drag_ = std::max(drag, 0.f);
    changed();
}
void Rigidbody::setAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.f);
    changed();
}
void Rigidbody::setUseGravity(bool use) {
    if (useGravity_ == use) return;
    useGravity_ = use;
    changed();
}
void Rigidbody::setKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    changed();
}
void Rigidbody::setSleepAllowed(bool allowed) {
    if (sleepAllowed_ == allowed) return;
    sleepAllowed_ = allowed;
    changed();
}

void Rigidbody::setConstraints(unsigned constraints) {
    if (constraints_ == constraints) return;
    constraints_ = constraints;
    // Frozen axes stop at once, not at the next rebuild.
    const Vec3 v = velocity(), w = angularVelocity();
    // Reads the constraints_ just stored, so the new flags apply: velocity (3, 2, 1) with
    // FreezePositionY becomes (3, 0, 1).
    auto keep = [&](unsigned flag, float value) { return (constraints_ & flag) ? 0.f : value; };
    setVelocity({keep(FreezePositionX, v.x), keep(FreezePositionY, v.y), keep(FreezePositionZ, v.z)});
    setAngularVelocity({keep(FreezeRotationX, w.x), keep(FreezeRotationY, w.y), keep(FreezeRotationZ, w.z)});
    changed();
}

bool Rigidbody::inWorld() const { return record_->inWorld; }

Vec3 Rigidbody::velocity() const {
    return record_->inWorld ? fromBt(record_->body->getLinearVelocity()) : storedVelocity_;
}
void Rigidbody::setVelocity(const Vec3& v) {
    storedVelocity_ = v;
    if (!record_->inWorld || kinematic_) return;
    record_->body->setLinearVelocity(toBt(v));
    // Bullet does not wake a sleeping body when its velocity is set, so a non-zero one must
    // activate it; zero leaves a resting body asleep.
    if (v != Vec3(0.f)) record_->body->activate(true);
}
Vec3 Rigidbody::angularVelocity() const {
    return record_->inWorld ? fromBt(record_->body->getAngularVelocity()) : storedAngularVelocity_;
}
void Rigidbody::setAngularVelocity(const Vec3& w) {
    storedAngularVelocity_ = w;
    if (!record_->inWorld || kinematic_) return;
    record_->body->setAngularVelocity(toBt(w));
    if (w != Vec3(0.f)) record_->body->activate(true);
}

Vec3 Rigidbody::pointVelocity(const Vec3& p) const {
    if (!record_->inWorld) return storedVelocity_;
    const btRigidBody& b = *record_->body;
    // Bullet expects the offset from the centre of mass in world axes and returns v + w x r: at
    // rest but spinning at (0, 1, 0), offset (1, 0, 0) gives (0, 0, -1).
    return fromBt(b.getVelocityInLocalPoint(toBt(p) - b.getCenterOfMassPosition()));
}

// Mass is applied at the call, so a later setMass does not rescale what is queued: acceleration 3
// on 2 kg adds 6 N.
void Rigidbody::addForce(const Vec3& f, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += f;
            break;
        case ForceMode::Acceleration:
            pendingForce_ += f * mass_;
            break;
        case ForceMode::Impulse:
            pendingImpulse_ += f;
            break;
        case ForceMode::VelocityChange:
            pendingImpulse_ += f * mass_;
            break;
    }
}

void Rigidbody::addRelativeForce(const Vec3& f, ForceMode mode) {
    addForce(transform().rotation() * f, mode);
}

void Rigidbody::addForceAtPosition(const Vec3& f, const Vec3& p, ForceMode mode) {
    addForce(f, mode);
    const Vec3 com = transform().transformPoint(centerOfMass());
    // The lever arm runs from the world-space centre of mass: force (0, 0, 10) at offset (1, 0, 0)
    // gives torque (0, -10, 0).
    const Vec3 torque = glm::cross(p - com, f);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        pendingTorque_ += mode == ForceMode::Force ? torque : torque * mass_;
    else
        pendingAngularImpulse_ += mode == ForceMode::Impulse ? torque : torque * mass_;
}

void Rigidbody::addTorque(const Vec3& t, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            pendingTorque_ += t;
            break;
        case ForceMode::Acceleration:
            pendingTorque_ += t * mass_;
            break;
        case ForceMode::Impulse:
            pendingAngularImpulse_ += t;
            break;
        case ForceMode::VelocityChange:
            pendingAngularImpulse_ += t * mass_;
            break;
    }
}

void Rigidbody::movePosition(const Vec3& p) {
    record_->hasMovePosition = true;
    record_->movePosition = p;
}
void Rigidbody::moveRotation(const Quat& q) {
    record_->hasMoveRotation = true;
    record_->moveRotation = q;
}

Vec3 Rigidbody::centerOfMass() const {
    const Vec3 s = transform().lossyScale();
    // The record's centre includes the object's scale, so it is divided out: 2 at scale 2 gives
    // local 1. A zero scale on any axis skips the division.
    return customCom_ ? com_ : (s.x != 0.f && s.y != 0.f && s.z != 0.f ? record_->com / s : record_->com);
}
void Rigidbody::setCenterOfMass(const Vec3& local) {
    customCom_ = true;
    com_ = local;
    changed();
}
void Rigidbody::resetCenterOfMass() {
    customCom_ = false;
    changed();
}

bool Rigidbody::isSleeping() const {
    return record_->inWorld && !kinematic_ && record_->body->getActivationState() == ISLAND_SLEEPING;
}
void Rigidbody::wakeUp() {
    if (record_->inWorld) record_->body->activate(true);
}

void Rigidbody::onEnable() {
    PhysicsWorld* w = world();
    if (!w || registered_) return;
    registered_ = true;
    w->add(*this);
}

void Rigidbody::onDisable() {
    if (!registered_) return;
    // Cleared before the removal, so changed() no longer notifies the world and the call from
    // onDestroy after a disable does nothing.
    registered_ = false;
    if (PhysicsWorld* w = world()) w->remove(*this);
}

void Rigidbody::onDestroy() { onDisable(); }

}  // namespace engine
