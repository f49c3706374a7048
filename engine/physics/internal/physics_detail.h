#pragma once
// Bullet-side records of the physics components. Only the engine's own .cpp files include this;
// no header the game sees does.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Collider;
class PhysicsWorld;
class Rigidbody;
struct RaycastHit;
}  // namespace engine

namespace engine::physics_detail {

inline btVector3 toBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 fromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion toBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat fromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBt(const Vec3& p, const Quat& q) { return btTransform(toBt(q), toBt(p)); }

// How a collider takes part in the world.
enum class Kind : std::uint8_t {
    None,           // not placed yet
    BodyPart,       // a solid child of the rigid body on its object
    StaticSolid,    // its own static object (follows its transform when moved)
    StaticTrigger,  // its own static trigger volume
    BodyTrigger,    // a trigger volume riding with the rigid body on its object
};

// Broad-phase groups: which kinds of object may meet at all.
namespace group {
inline constexpr int Dynamic = 1, Kinematic = 2, StaticSolid = 4, StaticTrigger = 8, BodyTrigger = 16;
inline constexpr int All = 31;
}  // namespace group

// What a Bullet object's user pointer leads to.
struct Owner {
    Rigidbody* body = nullptr;
    Collider* collider = nullptr;
};

struct ColliderRecord {
    Owner owner;
    Kind kind = Kind::None;
    Rigidbody* body = nullptr;  // for BodyPart and BodyTrigger
    std::unique_ptr<btBoxShape> shape;
    std::unique_ptr<btCollisionObject> object;  // own object of the loose kinds
    Vec3 halfExtents{0.f};                      // scaled
    unsigned revision = ~0u;
    bool needsRebuild = true;
};

struct BodyRecord {
    BodyRecord();
    ~BodyRecord();
    Owner owner;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;  // the shape while no solid collider is attached
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> parts;  // compound child i is parts[i]
    Vec3 com{0.f};                 // centre of mass, object space (scaled)
    unsigned revision = ~0u;
    bool inWorld = false;
    bool needsRebuild = true;
    bool hasMovePosition = false, hasMoveRotation = false, movedThisStep = false;
    Vec3 movePosition{0.f};
    Quat moveRotation{1.f, 0.f, 0.f, 0.f};
};

btDiscreteDynamicsWorld& bulletWorld(PhysicsWorld& world);
// Ray from `from` to `to` against solid colliders only, skipping `ignore` and its parts.
// Returns the Bullet object hit (nullptr on a miss).
const btCollisionObject* castSolidRay(PhysicsWorld& world, const btVector3& from, const btVector3& to,
                                      const Rigidbody* ignore, unsigned layerMask, RaycastHit& hit);

}  // namespace engine::physics_detail
