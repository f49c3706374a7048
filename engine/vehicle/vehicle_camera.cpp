/*
 * Places the camera behind its target once per lateUpdate(), easing heading and position
 * separately. The eased heading gives the wanted place, clear() shortens the line to it where an
 * obstacle stands, and the camera turns to face the focus point. Enabling only sets a flag; the
 * next lateUpdate() that has a target does the jump.
 */
#include "engine/vehicle/vehicle_camera.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

void VehicleCamera::snap() {
    SceneObject* t = target.get();
    if (!t) return;
    heading_ = t->transform().eulerAngles().y;
    // A factor of 1 goes the whole way, so nothing of the old position remains.
    place(heading_, 1.f);
    snapPending_ = false;
}

void VehicleCamera::place(float headingDegrees, float t) {
    // Uses the target without a test; both callers check it first.
    const Transform& tt = target->transform();
    const Vec3 pivot = tt.position();
    const Vec3 back = glm::angleAxis(glm::radians(headingDegrees), kUp) * kForward;
    const Vec3 wanted = pivot - back * distance + Vec3(0.f, height, 0.f);
    const Vec3 focus = pivot + Vec3(0.f, lookHeight, 0.f);
    // Eased toward the clear place, then kept clear where it stands this frame: pulled in at
    // once, never through a wall for a frame.
    const Vec3 goal = clear(focus, wanted);
    const Vec3 at = clear(focus, transform().position() + (goal - transform().position()) * t);
    transform().setPositionAndRotation(at, lookRotation(focus - at));
}

Vec3 VehicleCamera::clear(const Vec3& focus, const Vec3& at) {
    if ((!solidObstacles && !softObstacles) || !engine().services().physics) return at;
    const Vec3 line = at - focus;
    const float length = glm::length(line);
    // Too short a line has no usable direction, and dividing by its length could give NaN.
    if (length < 1e-3f) return at;
    const Vec3 dir = line / length;
    float reach = length;
    PhysicsWorld& world = engine().physics();
    RaycastHit hit;
    // Looks past the camera by the clearance, so a wall just behind it counts too: with a length
    // of 10 and a hit at 10.3, reach becomes 9.7.
    const float ray = length + clearance;
    if (solidObstacles && world.raycast(focus, dir, hit, ray, solidObstacles, false))
        reach = std::min(reach, hit.distance - clearance);
    if (softObstacles && world.raycast(focus, dir, hit, ray, softObstacles, true))
        reach = std::min(reach, hit.distance - clearance);
    // The closest distance wins over the clearance: a hit at 1.5 gives a reach of 0.9, raised to
    // 2. Taking the smaller of closest and length keeps the lower bound from exceeding the upper.
    return focus + dir * std::clamp(reach, std::min(closest, length), length);
}

void VehicleCamera::lateUpdate() {
    SceneObject* t = target.get();
    if (!t) return;
    if (snapPending_) {
        snap();
        return;
    }
    const float dt = engine().time().deltaTime;
    const float wantedHeading = t->transform().eulerAngles().y;
    // The exponential makes the easing independent of the frame rate: two frames of 0.01 s leave
    // the same remainder as one of 0.02 s. At a damping of 3, that 0.02 s closes about 5.8% of the
    // gap.
    const float k = std::clamp(1.f - std::exp(-rotationDamping * dt), 0.f, 1.f);
    heading_ += deltaAngle(heading_, wantedHeading) * k;
    place(heading_, std::clamp(1.f - std::exp(-positionDamping * dt), 0.f, 1.f));
}

}  // namespace engine
