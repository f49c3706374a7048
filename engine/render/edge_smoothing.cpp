#include "engine/render/edge_smoothing.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/scene_object.h"
#include "engine/render/mesh_bounds.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

namespace {
// Where the object and those below it lie on the screen, from -1 to 1 across.
struct Extent {
    Vec2 lo{1e9f}, hi{-1e9f};
    bool any = false;
    bool behind = false;  // a corner lies behind the eye
};

void addDrawn(const SceneObject& object, const Mat4& viewProj, Extent& extent) {
    if (!object.activeInHierarchy() || object.destroyed() || extent.behind) return;
    for (const auto& c : object.components()) {
        if (typeid(*c) != typeid(MeshRenderer) || !c->enabled()) continue;
        const auto& renderer = static_cast<const MeshRenderer&>(*c);
        // A glow or a shade blends in softly: it has no stair steps, and a beam reaches far.
        if (renderer.additive || renderer.multiplied) continue;
        // Its own box as placed: a box around a turned bus in the world's axes would be far
        // larger on the screen than the bus.
        const Bounds box = localBounds(renderer);
        const Mat4 clipFromLocal = viewProj * renderer.transform().localToWorld();
        for (int corner = 0; corner < 8; ++corner) {
            const Vec4 clip = clipFromLocal * Vec4(box.corner(corner), 1.f);
            if (clip.w < 1e-3f) {
                extent.behind = true;
                return;
            }
            const Vec2 ndc = Vec2(clip) / clip.w;
            extent.lo = glm::min(extent.lo, ndc);
            extent.hi = glm::max(extent.hi, ndc);
        }
        extent.any = true;
    }
    for (const Transform* child : object.transform().children()) addDrawn(child->object(), viewProj, extent);
}
}  // namespace

std::optional<PixelRect> screenArea(const SceneObject& root, const Mat4& viewProj,
                                    const PixelRect& viewport) {
    Extent extent;
    addDrawn(root, viewProj, extent);
    if (!extent.any || extent.behind) return std::nullopt;
    const Vec2 lo = glm::max(extent.lo, Vec2(-1.f)), hi = glm::min(extent.hi, Vec2(1.f));
    if (hi.x <= lo.x || hi.y <= lo.y) return std::nullopt;
    const float w = static_cast<float>(viewport.width), h = static_cast<float>(viewport.height);
    const int x0 = std::max(0, static_cast<int>(std::floor((lo.x + 1.f) * 0.5f * w)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor((lo.y + 1.f) * 0.5f * h)) - 1);
    const int x1 = std::min(viewport.width, static_cast<int>(std::ceil((hi.x + 1.f) * 0.5f * w)) + 1);
    const int y1 = std::min(viewport.height, static_cast<int>(std::ceil((hi.y + 1.f) * 0.5f * h)) + 1);
    return PixelRect{viewport.x + x0, viewport.y + y0, x1 - x0, y1 - y0};
}

}  // namespace engine
