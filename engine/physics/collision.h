#pragma once
#include "engine/core/math.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

// What a behaviour is told about a new solid contact. Valid only during the callback:
// do not keep the pointers.
struct Collision {
    Collider* collider = nullptr;    // the other object's collider
    Rigidbody* rigidbody = nullptr;  // the other object's body, if it has one
    SceneObject* object = nullptr;   // the other object
    Vec3 point{0.f};                 // a contact point, world space
    Vec3 normal{0.f};                // pointing from the other object towards this one
    Vec3 relativeVelocity{0.f};      // this body's velocity minus the other's
};

}  // namespace engine
