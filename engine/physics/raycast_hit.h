#pragma once
#include "engine/core/math.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
    Vec3 point{0.f};
    Vec3 normal{0.f};
    float distance = 0.f;
};

}  // namespace engine
