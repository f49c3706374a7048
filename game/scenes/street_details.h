#pragma once
#include <random>

#include "engine/core/math.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace scenes {

// Metres at each end of a road stretch kept for its zebra crossing, ahead of the stop line.
inline constexpr float kCrossingRoom = 4.4f;

// A zebra crossing across a 14 m road, centred at `at` (on the road's surface).
void crossing(engine::Scene& scene, engine::SceneObject& parent, const engine::Vec3& at, bool roadAlongX);
// A road sign on a post, its plate facing along `yaw`; a blue or a red disc.
void roadSign(engine::Scene& scene, engine::SceneObject& parent, const engine::Vec3& foot, float yaw,
              bool blue);
// Windows floor by floor, the wall showing between them as pillars, and shop fronts under an
// awning at street level, for a building block standing at `centre` with `size`. With a
// `litShare` of the panes to light after dark, also the building's lit panes ("LitWindows", off
// until the hour switches them on).
void facade(engine::Scene& scene, engine::SceneObject& parent, std::mt19937& rng, const engine::Vec3& centre,
            const engine::Vec3& size, float litShare);
// A building beyond the city's edge, seen only from afar: its walls and a band of windows on each
// floor, with nothing to touch; if `lit`, also a few lit rooms ("LitWindows", off until the hour
// switches them on).
void farBuilding(engine::Scene& scene, engine::SceneObject& parent, const engine::Vec3& centre,
                 const engine::Vec3& size, const engine::Vec4& wall, bool lit);

}  // namespace scenes
