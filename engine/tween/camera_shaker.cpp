/*
 * Sums every running shake into one position and rotation offset per frame and lays it over the
 * camera's local pose. lateUpdate() stores both the offset and the pose it produced, and
 * removeOffset() uses them to take the offset off again before the next one goes on. Without that
 * pairing the offsets would pile up and the camera would drift.
 */
#include "engine/tween/camera_shaker.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/tween/smooth_noise.h"
#include "engine/tween/tweener.h"

namespace engine {

CameraShaker* CameraShaker::find(Engine& engine) {
    if (auto* s = engine.scenes().active().findBehaviour<CameraShaker>()) return s;
    return engine.scenes().persistent().findBehaviour<CameraShaker>();
}

void CameraShaker::awake() {
    if (engine().services().tweens) engine().tweens().addShaker(*this);
}

void CameraShaker::shakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime) {
    Shake s{};
    s.magnitude = magnitude;
    s.roughness = std::max(0.f, roughness);
    s.fadeIn = std::max(0.f, fadeInTime);
    s.fadeOut = std::max(0.f, fadeOutTime);
    s.posInfluence = defaultPosInfluence;
    s.rotInfluence = defaultRotInfluence;
    // Each shake follows its own stretch of noise.
    seed_ += 17.f;
    // Starts lie 17 apart along the noise: 17 for the first shake, 34 for the second.
    s.tick = seed_;
    shakes_.push_back(s);
}

void CameraShaker::lateUpdate() {
    removeOffset();  // in case no tweener took it off at the input phase
    const float dt = engine().time().deltaTime;
    Vec3 pos(0.f), rot(0.f);
    for (Shake& s : shakes_) {
        s.age += dt;
        float strength;
        // Strict comparisons keep a zero fade time from being divided by. With fadeIn 0.1 and
        // fadeOut 0.4, age 0.3 gives 1 - 0.2 / 0.4 = 0.5.
        if (s.age < s.fadeIn)
            strength = s.age / s.fadeIn;
        else if (s.age < s.fadeIn + s.fadeOut)
            strength = 1.f - (s.age - s.fadeIn) / s.fadeOut;
        else
            strength = 0.f;
        s.tick += dt * s.roughness;
        const float amount = s.magnitude * strength;
        // Noise seeds 0 to 2 drive position and 3 to 5 rotation, so the axes don't move in step.
        for (int i = 0; i < 3; ++i) {
            pos[i] += smoothNoise(s.tick, static_cast<float>(i)) * amount * s.posInfluence[i];
            rot[i] += smoothNoise(s.tick, static_cast<float>(i + 3)) * amount * s.rotInfluence[i];
        }
    }
    std::erase_if(shakes_, [](const Shake& s) { return s.age >= s.fadeIn + s.fadeOut; });
    posOffset_ = pos;
    rotOffset_ = rot;
    if (shakes_.empty() && pos == Vec3(0.f) && rot == Vec3(0.f)) return;

    Transform& t = transform();
    appliedPos_ = pos;
    appliedRot_ = quatFromEuler(rot);
    t.setLocalPosition(t.localPosition() + pos);
    t.setLocalRotation(t.localRotation() * appliedRot_);
    // Read back through the getters, because removeOffset() tests for exact equality.
    shakenPosition_ = t.localPosition();
    shakenRotation_ = t.localRotation();
    applied_ = true;
}

void CameraShaker::removeOffset() {
    if (!applied_) return;
    // Cleared before the pose check, so an offset dropped because the camera was moved is not
    // subtracted later.
    applied_ = false;
    Transform& t = transform();
    // Someone placed the camera since: their pose is the one to keep.
    if (t.localPosition() != shakenPosition_ || t.localRotation() != shakenRotation_) return;
    t.setLocalPosition(t.localPosition() - appliedPos_);
    // The offset was multiplied on the right, so its inverse must go on the right too.
    t.setLocalRotation(t.localRotation() * glm::inverse(appliedRot_));
}

void CameraShaker::onDisable() {
    removeOffset();
    posOffset_ = rotOffset_ = Vec3(0.f);
}

}  // namespace engine
