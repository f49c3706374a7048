#pragma once
#include <cstddef>
#include <limits>
#include <memory>

#include "engine/core/math.h"
#include "engine/core/subsystem.h"
#include "engine/physics/layers.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Collider;
class Rigidbody;

// The physics service (Engine::physics()). Stepped once per fixed step: poses written to
// transforms by game code move their bodies, the world advances, bodies write their poses back,
// then contact-enter and trigger-enter callbacks run on both objects' behaviours, once per new
// pair. Callbacks may change anything (destroy, disable, move objects).
class PhysicsWorld : public Subsystem {
public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();
    // How far an unlimited ray reaches, in metres.
    static constexpr float kRayReach = 10000.f;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void attach(Engine& engine, Services& services) override;
    void fixedStep(float dt) override;

    Vec3 gravity() const { return gravity_; }
    void setGravity(const Vec3& g);

    // Nearest hit of a ray against the colliders on the layers of `layerMask`; trigger volumes
    // count unless hitTriggers is false. A collider the ray starts inside is not hit.
    bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kUnlimited,
                 unsigned layerMask = layers::kDefaultRaycastMask, bool hitTriggers = true);

    std::size_t bodyCount() const;
    std::size_t colliderCount() const;
    std::size_t stepCount() const { return steps_; }

    // Used by the components and the vehicle package.
    void add(Collider& collider);
    void remove(Collider& collider);
    void changed(Collider& collider);
    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    void changed(Rigidbody& body);
    struct Impl;
    Impl& impl() { return *impl_; }
    Engine* engine() const { return engine_; }

private:
    Engine* engine_ = nullptr;
    std::unique_ptr<Impl> impl_;
    Vec3 gravity_{0.f, -9.81f, 0.f};
    std::size_t steps_ = 0;
};

}  // namespace engine
