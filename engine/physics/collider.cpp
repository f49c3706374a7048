/*
 * Keeps a collider registered with the physics world while it is enabled, and tells the world
 * about edits made in between. registered_ pairs each add with one remove, however often the
 * enable and disable calls repeat.
 */
#include "engine/physics/collider.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_detail.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Collider::Collider() : record_(std::make_unique<physics_detail::ColliderRecord>()) {
    record_->owner.collider = this;
}

Collider::~Collider() = default;

PhysicsWorld* Collider::world() const { return engine().services().physics; }

void Collider::setTrigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    if (registered_)
        if (PhysicsWorld* w = world()) w->changed(*this);
}

void Collider::setCenter(const Vec3& center) {
    center_ = center;
    shapeChanged();
}

// Marks the record even while unregistered. The box itself is rebuilt later, when the world next
// refreshes, so several edits in a row cost one rebuild.
void Collider::shapeChanged() {
    record_->needsRebuild = true;
    if (registered_)
        if (PhysicsWorld* w = world()) w->changed(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    Rigidbody* rb = object().get<Rigidbody>();
    return rb && rb->inWorld() ? rb : nullptr;
}

void Collider::onEnable() {
    PhysicsWorld* w = world();
    if (!w || registered_) return;
    registered_ = true;
    w->add(*this);
}

void Collider::onDisable() {
    if (!registered_) return;
    registered_ = false;
    if (PhysicsWorld* w = world()) w->remove(*this);
}

// Destroying an already disabled collider does nothing more, because onDisable() has cleared
// registered_.
void Collider::onDestroy() { onDisable(); }

}  // namespace engine
