#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
struct ColliderRecord;
}

// A collision volume of a scene object. Without a Rigidbody on the same object it is static
// (it still follows its transform when game code moves it). A trigger volume reports
// onTriggerEnter instead of pushing bodies apart. It takes part while its object is active and
// the component enabled, and leaves the world when destroyed.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    // Centre of the volume in the object's local space.
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& center);

    // The body on the same object while both take part in the world, else nullptr.
    Rigidbody* attachedRigidbody() const;
    // Full extents of the box in the object's local space (before scale).
    virtual Vec3 extents() const = 0;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    physics_detail::ColliderRecord& record() { return *record_; }
    const physics_detail::ColliderRecord& record() const { return *record_; }

protected:
    void shapeChanged();

private:
    PhysicsWorld* world() const;
    std::unique_ptr<physics_detail::ColliderRecord> record_;
    Vec3 center_{0.f};
    bool trigger_ = false;
    bool registered_ = false;
};

}  // namespace engine
