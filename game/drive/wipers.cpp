#include "game/drive/wipers.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/vehicle/bus_controller.h"
#include "game/drive/camera_modes.h"

namespace {
constexpr float kRest = 82.f;   // degrees from upright: lying along the bottom of the glass
constexpr float kSweep = 88.f;  // degrees through which each blade turns
constexpr float kTwoPi = 6.2831853f;
}  // namespace

void Wipers::build(engine::SceneObject& cab) {
    engine::SceneObject* bus = cab.transform().parent() ? &cab.transform().parent()->object() : nullptr;
    const auto* controller = bus ? bus->get<engine::BusController>() : nullptr;
    const engine::VehicleSettings s = controller ? controller->settings() : engine::VehicleSettings{};
    const float front = s.bodyCenter.z + 0.5f * s.size.z;
    // Just inside the glass, below the driver's line of sight at rest.
    const float y = s.bodyCenter.y - 0.05f * s.size.y;
    engine::Scene& scene = object().scene();
    engine::SceneObject& group = scene.create("Wipers", &cab);
    for (float x : {-0.42f, 0.08f}) {
        engine::SceneObject& pivot = scene.create("WiperPivot", &group);
        pivot.transform().setLocalPosition({x * s.size.x, y, front - 0.16f});
        engine::SceneObject& blade = scene.create("Blade", &pivot);
        blade.transform().setLocalPosition({0.f, 0.5f, 0.f});
        blade.transform().setLocalScale({0.035f, 1.f, 0.02f});
        auto& mesh =
            blade.add<engine::MeshRenderer>(engine::MeshKind::Box, engine::Vec4(0.04f, 0.04f, 0.05f, 1.f));
        mesh.castShadows = false;
        mesh.unlit = true;
    }
    blades_ = &group;
}

void Wipers::lateUpdate() {
    if (!blades_) {
        auto* modes = object().scene().findBehaviour<CameraModes>(true);
        engine::SceneObject* cab = modes ? modes->cab() : nullptr;
        if (!cab) return;
        build(*cab);
    }
    time_ += engine().time().deltaTime;
    // Up across the glass and back down, easing at both ends as a wiper motor does.
    const float phase = 0.5f - 0.5f * std::cos(kTwoPi * time_ / period);
    const float angle = kRest - kSweep * phase;
    for (engine::Transform* pivot : blades_->transform().children())
        pivot->setLocalEulerAngles({0.f, 0.f, angle});
}
