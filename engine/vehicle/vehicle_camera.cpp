#include "engine/vehicle/vehicle_camera.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace engine {

void VehicleCamera::snap() {
    SceneObject* t = target.get();
    if (!t) return;
    heading_ = t->transform().eulerAngles().y;
    place(heading_, 1.f);
    snapPending_ = false;
}

void VehicleCamera::place(float headingDegrees, float t) {
    const Transform& tt = target->transform();
    const Vec3 pivot = tt.position();
    const Vec3 back = glm::angleAxis(glm::radians(headingDegrees), kUp) * kForward;
    const Vec3 wanted = pivot - back * distance + Vec3(0.f, height, 0.f);
    const Vec3 at = transform().position() + (wanted - transform().position()) * t;
    transform().setPositionAndRotation(at, lookRotation(pivot + Vec3(0.f, lookHeight, 0.f) - at));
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
    const float k = std::clamp(1.f - std::exp(-rotationDamping * dt), 0.f, 1.f);
    heading_ += deltaAngle(heading_, wantedHeading) * k;
    place(heading_, std::clamp(1.f - std::exp(-positionDamping * dt), 0.f, 1.f));
}

}  // namespace engine
