#include "engine/render/camera.h"

#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/transform.h"

namespace engine {

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    const Vec3 eye = t.position();
    // The engine's axes are left-handed (forward +z, right +x, up +y), so the view is too:
    // a right-handed view would show the world mirrored.
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

Mat4 Camera::projectionMatrix(float aspect) const {
    const float nearPlane = nearClip > 0.01f ? nearClip : 0.01f;
    const float farPlane = farClip > nearPlane + 0.01f ? farClip : nearPlane + 0.01f;
    return glm::perspectiveLH(verticalFov(aspect), aspect > 0.f ? aspect : 1.f, nearPlane, farPlane);
}

float Camera::verticalFov(float aspect) const {
    constexpr float kDesignedAspect = 16.f / 9.f;
    const float fov = glm::radians(fieldOfView);
    if (aspect <= 0.f || aspect >= kDesignedAspect) return fov;
    return 2.f * std::atan(std::tan(0.5f * fov) * kDesignedAspect / aspect);
}

Camera* Camera::pick(const std::vector<Camera*>& cameras) {
    Camera* best = nullptr;
    for (Camera* c : cameras)
        if (c && c->isActiveAndEnabled() && (!best || c->depth > best->depth)) best = c;
    return best;
}

}  // namespace engine
