#include "game/mission/bus_lights.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/vehicle/bus_controller.h"

namespace {
// A lamp that is lit is drawn unlit, at full colour, so it reads as a light by day too.
void light(const std::vector<engine::Ref<engine::SceneObject>>& lamps, bool on, const engine::Vec4& lit,
           const engine::Vec4& dark) {
    for (const auto& lamp : lamps)
        if (auto* r = lamp ? lamp->get<engine::MeshRenderer>() : nullptr) {
            r->color = on ? lit : dark;
            r->unlit = on;
        }
}
}  // namespace

void BusLights::lateUpdate() {
    auto* bus = object().get<engine::BusController>();
    if (!bus) return;
    const engine::DrivingCommand& c = bus->lastCommand();
    const float speed = bus->forwardSpeed();
    braking_ = c.brake > 0.05f || c.handbrake || (c.throttle * speed < 0.f && std::fabs(speed) > 0.3f);
    const float lock = bus->settings().steerAngle;
    const float share = lock > 0.f ? bus->steerDegrees() / lock : 0.f;
    indicating_ = share > kIndicateFrom ? 1 : (share < -kIndicateFrom ? -1 : 0);
    const double now = engine().time().time;
    light(brakeLights, braking_, kBrakeOn, kBrakeOff);
    light(leftIndicators, indicatorLit(-1, now), kAmberOn, kAmberOff);
    light(rightIndicators, indicatorLit(1, now), kAmberOn, kAmberOff);
}
