#include "game/scenes/bus_model.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/bus_catalog.h"

namespace scenes {

namespace {
using engine::Vec3;
using engine::Vec4;

engine::SceneObject& part(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                          engine::MeshKind kind, const Vec3& pos, const Vec3& size, const Vec4& colour) {
    auto& o = scene.create(name, &parent);
    o.transform().setLocalPosition(pos);
    o.transform().setLocalScale(size);
    o.add<engine::MeshRenderer>(kind, colour);
    return o;
}
}  // namespace

engine::SceneObject& busModel(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                              const content::BusEntry& bus) {
    auto& root = scene.create(name, parent);
    const float w = bus.size.x, h = bus.size.y, l = bus.size.z;
    const float floor = 0.45f;
    const Vec4 body(bus.bodyColour, 1.f), stripe(bus.stripeColour, 1.f);
    const Vec4 glass(0.18f, 0.28f, 0.36f, 1.f), tyre(0.08f, 0.08f, 0.09f, 1.f);

    part(scene, root, "Body", engine::MeshKind::Box, Vec3(0.f, floor + (h - floor) * 0.5f, 0.f),
         Vec3(w, h - floor, l), body);
    part(scene, root, "Roof", engine::MeshKind::Box, Vec3(0.f, h + 0.06f, -0.2f), Vec3(w * 0.9f, 0.12f, l * 0.85f),
         stripe);
    part(scene, root, "Stripe", engine::MeshKind::Box, Vec3(0.f, floor + 0.55f, 0.f), Vec3(w + 0.04f, 0.22f, l + 0.02f),
         stripe);
    part(scene, root, "Windows", engine::MeshKind::Box, Vec3(0.f, floor + (h - floor) * 0.68f, -0.3f),
         Vec3(w + 0.03f, (h - floor) * 0.34f, l * 0.82f), glass);
    part(scene, root, "Windscreen", engine::MeshKind::Box, Vec3(0.f, floor + (h - floor) * 0.6f, l * 0.5f),
         Vec3(w * 0.86f, (h - floor) * 0.52f, 0.05f), glass);
    for (int side = -1; side <= 1; side += 2) {
        auto& lamp = part(scene, root, side < 0 ? "LampLeft" : "LampRight", engine::MeshKind::Box,
                          Vec3(side * w * 0.36f, floor + 0.35f, l * 0.5f + 0.02f), Vec3(0.36f, 0.18f, 0.05f),
                          Vec4(1.f, 0.95f, 0.75f, 1.f));
        lamp.get<engine::MeshRenderer>()->unlit = true;
    }
    const float axle = l * 0.31f;
    const float radius = 0.52f;
    int n = 0;
    for (float z : {axle, -axle})
        for (int side = -1; side <= 1; side += 2) {
            auto& wheel = part(scene, root, "Wheel" + std::to_string(++n), engine::MeshKind::Cylinder,
                               Vec3(side * (w * 0.5f - 0.12f), radius, z), Vec3(radius * 2.f, 0.34f, radius * 2.f), tyre);
            wheel.transform().setLocalEulerAngles(Vec3(0.f, 0.f, 90.f));
        }
    return root;
}

}  // namespace scenes
