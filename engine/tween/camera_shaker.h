#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

class Engine;

// Shakes the camera it sits on, as an offset on top of whatever places the camera: the offset
// is added in lateUpdate() and taken off at the next frame's input phase (when nobody moved
// the camera in between), so followers and controllers never see it. Put it on the camera
// after the behaviours that move the camera in lateUpdate(). Runs in game time.
class CameraShaker : public Behaviour {
public:
    // How much of a shake reaches each axis: position in world units per unit of magnitude,
    // rotation in degrees per unit of magnitude.
    Vec3 defaultPosInfluence{0.15f, 0.15f, 0.15f};
    Vec3 defaultRotInfluence{1.f, 1.f, 1.f};

    // The shaker of the active (or persistent) scene, or nullptr.
    static CameraShaker* find(Engine& engine);

    // One shake: fades in to `magnitude` over fadeIn seconds, then out over fadeOut seconds,
    // and ends by itself. Roughness is how fast it jitters (noise cycles per second).
    void shakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
    std::size_t activeShakes() const { return shakes_.size(); }

    // The offset applied this frame (zero when no shake runs).
    const Vec3& positionOffset() const { return posOffset_; }
    const Vec3& rotationOffset() const { return rotOffset_; }

    void awake() override;
    void lateUpdate() override;
    void onDisable() override;
    // Called by the tweener at the input phase.
    void removeOffset();

private:
    struct Shake {
        float magnitude, roughness, fadeIn, fadeOut;
        float age = 0.f;
        float tick = 0.f;  // position along the noise
        Vec3 posInfluence, rotInfluence;
    };
    std::vector<Shake> shakes_;
    Vec3 posOffset_{0.f};
    Vec3 rotOffset_{0.f};
    Vec3 appliedPos_{0.f};
    Quat appliedRot_{1.f, 0.f, 0.f, 0.f};
    // The camera's local pose right after the offset went on.
    Vec3 shakenPosition_{0.f};
    Quat shakenRotation_{1.f, 0.f, 0.f, 0.f};
    bool applied_ = false;
    float seed_ = 0.f;
};

}  // namespace engine
