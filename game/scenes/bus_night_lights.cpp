#include "game/scenes/bus_night_lights.h"

#include <memory>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace scenes {

namespace {

using engine::SceneObject;
using engine::Vec3;
using engine::Vec4;

// A flat wedge facing up, from `nearWidth` wide at z = 0 to `farWidth` at z = `reach`.
std::shared_ptr<const engine::Mesh> wedge(float nearWidth, float farWidth, float reach) {
    auto m = std::make_shared<engine::Mesh>();
    const Vec3 up{0.f, 1.f, 0.f};
    m->vertices = {{{-0.5f * nearWidth, 0.f, 0.f}, up},
                   {{-0.5f * farWidth, 0.f, reach}, up},
                   {{0.5f * farWidth, 0.f, reach}, up},
                   {{0.5f * nearWidth, 0.f, 0.f}, up}};
    m->indices = {0, 1, 2, 0, 2, 3};
    return m;
}

SceneObject& glow(engine::Scene& scene, SceneObject& parent, const char* name, const Vec3& at,
                  std::shared_ptr<const engine::Mesh> mesh, const Vec4& colour) {
    SceneObject& o = scene.create(name, &parent);
    o.transform().setLocalPosition(at);
    auto& r = o.add<engine::MeshRenderer>();
    r.setMesh(std::move(mesh));
    r.color = colour;
    r.unlit = true;
    r.castShadows = false;
    r.receiveShadows = false;
    return o;
}

}  // namespace

void buildBusNightLights(engine::Scene& scene, SceneObject& bus, float width, float length) {
    SceneObject& lights = scene.create("NightLights", &bus);
    lights.setActive(false);
    const float front = 0.5f * length + 0.3f;
    // The hour recolours the beam against its road; these are what a dry night road takes.
    glow(scene, lights, "Beam", {0.f, 0.06f, front}, wedge(width, 3.f * width, 18.f),
         Vec4(0.20f, 0.19f, 0.16f, 1.f));
    glow(scene, lights, "BeamCore", {0.f, 0.07f, front}, wedge(0.8f * width, 2.f * width, 9.f),
         Vec4(0.34f, 0.32f, 0.26f, 1.f));
    SceneObject& tail = glow(scene, lights, "TailGlow", {0.f, 0.06f, -0.5f * length - 0.2f},
                             wedge(0.9f * width, 1.1f * width, 1.2f), Vec4(0.24f, 0.03f, 0.02f, 1.f));
    tail.transform().setLocalEulerAngles({0.f, 180.f, 0.f});
}

}  // namespace scenes
