/*
 * Steps a distance along a SplinePath and poses the object there. update and fixedUpdate both lead
 * to advance, and updateMode lets one of them through. advance moves and wraps distance_, then
 * place reads distance_ and direction_, so wrapping has to come first.
 */
#include "engine/spline/spline_follower.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/spline/spline_path.h"

namespace engine {

void SplineFollower::setPath(SplinePath* path) {
    path_ = path;
    distance_ = 0.f;
    direction_ = 1.f;
    reported_ = false;
}

bool SplineFollower::finished() const {
    const SplinePath* p = path_.get();
    // The exact comparison works because advance clamps distance_ to length() itself at the end.
    return p && wrap == Wrap::Once && distance_ >= p->length();
}

void SplineFollower::update() {
    if (updateMode == UpdateMode::Frame) advance(engine().time().deltaTime);
}

void SplineFollower::fixedUpdate() {
    if (updateMode == UpdateMode::PhysicsStep) advance(engine().time().deltaTime);
}

void SplineFollower::advance(float dt) {
    const SplinePath* p = path_.get();
    if (!p) {
        // reported_ limits this to one report until setPath clears it.
        if (!reported_) reportMissing("path of the spline follower");
        reported_ = true;
        return;
    }
    const float length = p->length();
    distance_ += direction_ * speed * dt;
    switch (wrap) {
        case Wrap::Once:
            distance_ = std::clamp(distance_, 0.f, length);
            break;
        case Wrap::PingPong:
            // Without length the reflection below would not end: a distance of 1 would become -1,
            // then 1 again.
            if (length <= 0.f) {
                distance_ = 0.f;
                break;
            }
            // Reflect at the ends until inside (a long step may bounce more than once).
            while (distance_ > length || distance_ < 0.f) {
                if (distance_ > length) {
                    // With length 10, a distance of 23 becomes -3 heading back, then 3 heading
                    // forward.
                    distance_ = 2.f * length - distance_;
                    direction_ = -1.f;
                } else {
                    distance_ = -distance_;
                    direction_ = 1.f;
                }
            }
            break;
        case Wrap::Loop:
            // fmod keeps the sign of its input, hence the added length: with length 10, -3 gives 7
            // and 23 gives 3.
            distance_ = length > 0.f ? std::fmod(std::fmod(distance_, length) + length, length) : 0.f;
            break;
    }
    place();
}

void SplineFollower::place() {
    const SplinePath& p = *path_;
    const Vec3 at = p.pointAt(distance_);
    // direction_ turns the facing round on the way back.
    const Vec3 facing = eulerFromQuat(lookRotation(p.directionAt(distance_) * direction_));
    const Vec3 own = transform().eulerAngles();
    const Quat rotation =
        quatFromEuler({rotateX ? facing.x : own.x, rotateY ? facing.y : own.y, rotateZ ? facing.z : own.z});
    Rigidbody* rb = moveThroughRigidbody ? object().get<Rigidbody>() : nullptr;
    if (rb && rb->inWorld()) {
        rb->movePosition(at);
        rb->moveRotation(rotation);
    } else {
        transform().setPositionAndRotation(at, rotation);
    }
}

}  // namespace engine
