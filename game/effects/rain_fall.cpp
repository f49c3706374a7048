#include "game/effects/rain_fall.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

namespace {

constexpr float kClearAroundEye = 2.5f;  // metres

// `v` brought into [centre - size / 2, centre + size / 2).
float wrap(float v, float centre, float size) {
    const float low = centre - 0.5f * size;
    return low + (v - low) - size * std::floor((v - low) / size);
}

}  // namespace

void RainFall::start() {
    // Spread evenly through the box by a fixed sequence: the same rain on every run.
    const auto& streaks = transform().children();
    drops_.clear();
    for (std::size_t i = 0; i < streaks.size(); ++i) {
        const float k = static_cast<float>(i);
        drops_.push_back({std::fmod(k * 0.618034f, 1.f) * reach.x, std::fmod(k * 0.754878f, 1.f) * reach.y,
                          std::fmod(k * 0.569840f, 1.f) * reach.z});
    }
}

void RainFall::lateUpdate() {
    // After the camera has moved this frame, so the box is centred where it looks from.
    engine::Camera* camera = view.get();
    if (!camera) return;
    const engine::Vec3 eye = camera->transform().position();
    // Most of the rain ahead of the camera, where it is seen.
    const engine::Vec3 centre = eye + camera->transform().forward() * (0.35f * reach.z);
    const float fall = fallSpeed * engine().time().deltaTime;
    const auto& streaks = transform().children();
    for (std::size_t i = 0; i < streaks.size() && i < drops_.size(); ++i) {
        engine::Vec3& d = drops_[i];
        d.y -= fall;
        d = {wrap(d.x, centre.x, reach.x), wrap(d.y, eye.y, reach.y), wrap(d.z, centre.z, reach.z)};
        // A streak brushing the lens would fill the screen as a bar: keep it a few metres off.
        engine::Vec3 shown = d;
        if (std::hypot(d.x - eye.x, d.z - eye.z) < kClearAroundEye)
            shown.x += d.x < eye.x ? -kClearAroundEye : kClearAroundEye;
        streaks[i]->setPosition(shown);
    }
}
