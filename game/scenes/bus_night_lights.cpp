/*
 * Hangs two additive, shadowless meshes on one inactive group under the bus, so switching that
 * group shows or hides both together and they move with the bus.
 */
#include "game/scenes/bus_night_lights.h"

#include <memory>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/effects/flat_on_road.h"
#include "game/scenes/light_falloff.h"

namespace scenes {

namespace {

using engine::SceneObject;
using engine::Vec3;

SceneObject& glow(engine::Scene& scene, SceneObject& parent, const char* name, const Vec3& at,
                  std::shared_ptr<const engine::Mesh> mesh) {
    SceneObject& o = scene.create(name, &parent);
    o.transform().setLocalPosition(at);
    auto& r = o.add<engine::MeshRenderer>();
    r.setMesh(std::move(mesh));
    // Adds its colour to what lies behind, so where the mesh fades to black the road shows
    // unchanged.
    r.additive = true;
    r.castShadows = false;
    r.receiveShadows = false;
    o.add<FlatOnRoad>();
    return o;
}

}  // namespace

void buildBusNightLights(engine::Scene& scene, SceneObject& bus, float width, float length) {
    SceneObject& lights = scene.create("NightLights", &bus);
    lights.setActive(false);
    // Starts 0.3 ahead of the nose: a 12 m body puts it at z = 6.3.
    glow(scene, lights, "Beam", {0.f, 0.06f, 0.5f * length + 0.3f}, beamOfLight(width, 3.2f * width, 20.f));
    // The tail lamps' red on the road behind: a soft oval, half of it under the bus.
    SceneObject& tail = glow(scene, lights, "TailGlow", {0.f, 0.06f, -0.5f * length}, poolOfLight());
    // Only the breadth follows the body, 1.55 for a width of 2.5; the scale along the road stays
    // 2.4.
    tail.transform().setLocalScale({0.62f * width, 1.f, 2.4f});
}

}  // namespace scenes
