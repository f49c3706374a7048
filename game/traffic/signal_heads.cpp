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
constexpr Vec4 kLit[3] = {{1.f, 0.12f, 0.08f, 1.f}, {1.f, 0.70f, 0.05f, 1.f}, {0.15f, 1.f, 0.35f, 1.f}};
constexpr Vec4 kDark[3] = {
    {0.22f, 0.05f, 0.04f, 1.f}, {0.22f, 0.16f, 0.03f, 1.f}, {0.04f, 0.18f, 0.07f, 1.f}};

Vec3 at(Vec2 p, float y) { return {p.x, y, p.y}; }
float yawOf(Vec2 d) { return std::atan2(d.x, d.y) * 57.2957795f; }

engine::SceneObject& drawn(engine::Scene& scene, engine::SceneObject& parent, const char* name,
                           std::shared_ptr<const engine::Mesh> mesh, const Vec4& colour, bool unlit) {
    engine::SceneObject& o = scene.create(name, &parent);
    auto& r = o.add<engine::MeshRenderer>();
    r.setMesh(std::move(mesh));
    r.color = colour;
    r.unlit = unlit;
    if (unlit) r.castShadows = false;
    return o;
}

}  // namespace

SignalHeads::SignalHeads(engine::Scene& scene, engine::SceneObject& parent, const LaneMap& map,
                         float stopBack) {
    // The zebras and stop lines are the city's paint: every junction arm has them.
    std::vector<MeshPart> poles;
    for (std::size_t j = 0; j < map.junctions().size(); ++j) {
        const LaneMap::Junction& junction = map.junctions()[j];
        if (!junction.lights) continue;
        std::vector<MeshPart> lamps[2][3];  // by road (along X, along Z) and colour
        for (int in : junction.in) {
            const LaneMap::Lane& lane = map.lane(in);
            const Vec2 right{lane.dir.y, -lane.dir.x};
            const Vec2 foot = lane.end - lane.dir * (stopBack - 0.6f) + right * 5.3f;
            const float yaw = yawOf(lane.dir);
            poles.push_back(
                {MeshKind::Cylinder, at(foot, 0.5f * kPoleHeight), {0.14f, kPoleHeight, 0.14f}, {}});
            const Vec2 head = foot - lane.dir * 0.12f;
            poles.push_back(
                {MeshKind::Box, at(head, kPoleHeight - 0.45f), {0.38f, 1.05f, 0.22f}, {0.f, yaw, 0.f}});
            const bool alongX = std::fabs(lane.dir.x) > std::fabs(lane.dir.y);
            for (int c = 0; c < 3; ++c)
                lamps[alongX ? 0 : 1][c].push_back(
                    {MeshKind::Cylinder,
                     at(head - lane.dir * 0.12f, kPoleHeight - 0.13f - 0.31f * c),
                     {kLampSize, 0.06f, kLampSize},
                     {90.f, yaw, 0.f}});
        }
        for (int road = 0; road < 2; ++road) {
            Lamps l;
            l.junction = static_cast<int>(j);
            l.alongX = road == 0;
            for (int c = 0; c < 3; ++c) {
                if (lamps[road][c].empty()) continue;
                auto& o = drawn(scene, parent, "Lamp", mergedMesh(lamps[road][c]), kDark[c], true);
                l.lamp[c] = o.get<engine::MeshRenderer>();
            }
            lamps_.push_back(l);
        }
    }
    drawn(scene, parent, "SignalPoles", mergedMesh(poles), {0.16f, 0.17f, 0.18f, 1.f}, false);
}

void SignalHeads::show(const JunctionSignals& signals, double time) {
    for (Lamps& l : lamps_) {
        const Light light = signals.light(l.junction, l.alongX, time);
        const int on = light == Light::Red ? 0 : (light == Light::Amber ? 1 : 2);
        for (int c = 0; c < 3; ++c)
            if (engine::MeshRenderer* r = l.lamp[c].get()) r->color = c == on ? kLit[c] : kDark[c];
    }
}

}  // namespace traffic
