#include "game/traffic/signal_heads.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "game/traffic/merged_mesh.h"

namespace traffic {

namespace {

using engine::MeshKind;
using engine::Vec3;
using engine::Vec4;

constexpr float kPoleHeight = 3.4f;
constexpr float kLampSize = 0.26f;
constexpr Vec4 kPole{0.16f, 0.17f, 0.18f, 1.f};
// Indexed red, amber, green, the same order as kDark, the lamp arrays and the choice made in show.
constexpr Vec4 kLit[3] = {{1.f, 0.12f, 0.08f, 1.f}, {1.f, 0.70f, 0.05f, 1.f}, {0.15f, 1.f, 0.35f, 1.f}};
constexpr Vec4 kDark[3] = {
    {0.22f, 0.05f, 0.04f, 1.f}, {0.22f, 0.16f, 0.03f, 1.f}, {0.04f, 0.18f, 0.07f, 1.f}};

Vec3 at(Vec2 p, float y) { return {p.x, y, p.y}; }
// In degrees, as MeshPart expects, with zero along +z.
float yawOf(Vec2 d) { return std::atan2(d.x, d.y) * 57.2957795f; }

// A signal pole, its foot at the origin, facing +z (along the lane it stands by): the post and
// the head on it. Shared by every pole, so they draw in one batch.
std::shared_ptr<const engine::Mesh> poleMesh() {
    static const auto mesh = mergedMesh({
        {MeshKind::Cylinder, {0.f, 0.5f * kPoleHeight, 0.f}, {0.14f, kPoleHeight, 0.14f}, {}},
        {MeshKind::Box, {0.f, kPoleHeight - 0.45f, -0.12f}, {0.38f, 1.05f, 0.22f}, {}},
    });
    return mesh;
}

}  // namespace

SignalHeads::SignalHeads(engine::Scene& scene, engine::SceneObject& parent, const LaneMap& map,
                         float stopBack) {
    // The zebras and stop lines are the city's paint: every junction arm has them. Each pole is
    // an object of its own, its lamps hanging on it, so that the chase camera's fader can fade
    // the one that stands in its way.
    for (std::size_t j = 0; j < map.junctions().size(); ++j) {
        const LaneMap::Junction& junction = map.junctions()[j];
        if (!junction.lights) continue;
        Lamps roads[2];  // along X, along Z
        for (int road = 0; road < 2; ++road) {
            roads[road].junction = static_cast<int>(j);
            roads[road].alongX = road == 0;
        }
        for (int in : junction.in) {
            const LaneMap::Lane& lane = map.lane(in);
            const Vec2 right{lane.dir.y, -lane.dir.x};
            const Vec2 foot = lane.end - lane.dir * (stopBack - 0.6f) + right * 5.3f;
            engine::SceneObject& pole = scene.create("SignalPole", &parent);
            auto& post = pole.add<engine::MeshRenderer>(MeshKind::Custom, kPole);
            post.setMesh(poleMesh());
            pole.transform().setLocalPosition(at(foot, 0.f));
            pole.transform().setLocalEulerAngles({0.f, yawOf(lane.dir), 0.f});
            const bool alongX = std::fabs(lane.dir.x) > std::fabs(lane.dir.y);
            for (int c = 0; c < 3; ++c) {
                engine::SceneObject& lamp = scene.create("Lamp", &pole);
                lamp.transform().setLocalPosition(
                    {0.f, kPoleHeight - 0.13f - 0.31f * static_cast<float>(c), -0.24f});
                lamp.transform().setLocalEulerAngles({90.f, 0.f, 0.f});
                lamp.transform().setLocalScale({kLampSize, 0.06f, kLampSize});
                auto& r = lamp.add<engine::MeshRenderer>(MeshKind::Cylinder, kDark[c]);
                r.unlit = true;
                r.castShadows = false;
                roads[alongX ? 0 : 1].lamp[c].push_back(&r);
            }
        }
        for (const Lamps& l : roads)
            if (!l.lamp[0].empty()) lamps_.push_back(l);
    }
}

void SignalHeads::show(const JunctionSignals& signals, double time) {
    for (Lamps& l : lamps_) {
        const Light light = signals.light(l.junction, l.alongX, time);
        const int on = light == Light::Red ? 0 : (light == Light::Amber ? 1 : 2);
        for (int c = 0; c < 3; ++c)
            for (auto& lamp : l.lamp[c])
                if (engine::MeshRenderer* r = lamp.get()) {
                    // Keeping the alpha the camera's fader may have given it.
                    const float alpha = r->color.a;
                    r->color = c == on ? kLit[c] : kDark[c];
                    r->color.a = alpha;
                }
    }
}

}  // namespace traffic
