#include "game/effects/contact_shade.h"

#include <array>
#include <memory>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "game/effects/flat_on_road.h"
#include "game/effects/soft_disc.h"

namespace {

constexpr float kDarkest = 0.5f;  // share of the light taken away right under the body

// One mesh for every shade, so they are drawn in one batch.
std::shared_ptr<const engine::Mesh> shadeMesh() {
    static const auto mesh = [] {
        // Even under the body, then soft past its edge.
        static constexpr std::array<DiscRing, 4> kRings{
            {{0.f, 1.f}, {0.62f, 1.f}, {0.82f, 0.6f}, {1.f, 0.f}}};
        engine::Mesh m = softDisc(kRings, 16);
        for (engine::MeshVertex& v : m.vertices) v.color = engine::Vec3(1.f - kDarkest * v.color.r);
        return std::make_shared<const engine::Mesh>(std::move(m));
    }();
    return mesh;
}

}  // namespace

engine::SceneObject& addContactShade(engine::Scene& scene, engine::SceneObject& body, float width,
                                     float length, bool flat) {
    engine::SceneObject& o = scene.create("Shade", &body);
    o.transform().setLocalPosition({0.f, FlatOnRoad::kOverPaint, 0.f});
    // Past the body's edge by a little, where a shadow at noon would reach.
    o.transform().setLocalScale({0.75f * width, 1.f, 0.62f * length});
    auto& r = o.add<engine::MeshRenderer>();
    r.setMesh(shadeMesh());
    r.multiplied = true;
    r.onlyWithoutShadows = true;
    r.castShadows = false;
    r.receiveShadows = false;
    if (flat) o.add<FlatOnRoad>();
    return o;
}
