/*
 * Picks the lights a frame shines with. Those that are off drop out, the nearest to the focus move
 * to the front, and the closest one left behind sets how far the chosen ones are dimmed.
 */
#include "engine/render/point_light.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/core/transform.h"

namespace engine {

namespace {
// A light shines fully once it is this much nearer the focus than the nearest one left out.
constexpr float kFadeMetres = 6.f;
}  // namespace

std::vector<ShiningLight> nearestLights(const std::vector<PointLight*>& lights, const Vec3& focus,
                                        std::size_t count) {
    struct Near {
        const PointLight* light;
        Vec3 at;
        float distance;
    };
    std::vector<Near> near;
    near.reserve(lights.size());
    for (const PointLight* l : lights) {
        // A range kept here is above zero, as SceneDrawer::prepare divides by its square.
        if (l->range <= 0.f || l->intensity <= 0.f) continue;
        const Vec3 at = l->transform().position();
        near.push_back({l, at, glm::distance(at, focus)});
    }
    const std::size_t kept = std::min(count, near.size());
    std::partial_sort(near.begin(), near.begin() + static_cast<std::ptrdiff_t>(kept), near.end(),
                      [](const Near& a, const Near& b) { return a.distance < b.distance; });
    float leftOut = std::numeric_limits<float>::infinity();
    // partial_sort leaves the rest in no set order, so they are all scanned; with none left out,
    // infinity gives a fade of 1.
    for (std::size_t i = kept; i < near.size(); ++i) leftOut = std::min(leftOut, near[i].distance);
    std::vector<ShiningLight> shining;
    shining.reserve(kept);
    for (std::size_t i = 0; i < kept; ++i) {
        const Near& n = near[i];
        // With the nearest left out at 20 m, a light at 17 m gets (20 - 17) / 6 = 0.5, and one at
        // 14 m or nearer gets 1.
        const float fade = std::clamp((leftOut - n.distance) / kFadeMetres, 0.f, 1.f);
        shining.push_back({n.at, n.light->color * (n.light->intensity * fade), n.light->range});
    }
    return shining;
}

}  // namespace engine
