/*
 * Works out from the bus's last command, speed and steering whether it is braking or turning, and
 * recolours its lamps to match. lateUpdate() stores the results in braking_ and indicating_, which
 * the accessors and the blink test read. setAfterDark() acts only on a change and sets the flag by
 * which lateUpdate() picks the brake lamps' resting colour.
 */
#include "game/mission/bus_lights.h"

#include <cmath>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/vehicle/bus_controller.h"

namespace {
// A lamp that is lit is drawn unlit, at full colour, so it reads as a light by day too; so is
// one that glows dimmer (`darkGlows`) while it is not.
void light(const std::vector<engine::Ref<engine::SceneObject>>& lamps, bool on, const engine::Vec4& lit,
           const engine::Vec4& dark, bool darkGlows = false) {
    for (const auto& lamp : lamps)
        if (auto* r = lamp ? lamp->get<engine::MeshRenderer>() : nullptr) {
            r->color = on ? lit : dark;
            r->unlit = on || darkGlows;
        }
}
}  // namespace

void BusLights::lateUpdate() {
    auto* bus = object().get<engine::BusController>();
    if (!bus) return;
    const engine::DrivingCommand& c = bus->lastCommand();
    const float speed = bus->forwardSpeed();
    // Throttle against the motion makes the product negative: throttle -1 at speed 5 gives -5 and
    // counts as braking. The 0.3 threshold keeps a nearly standing bus from flashing its lamps as
    // it moves off.
    braking_ = c.brake > 0.05f || c.handbrake || (c.throttle * speed < 0.f && std::fabs(speed) > 0.3f);
    const float lock = bus->settings().steerAngle;
    const float share = lock > 0.f ? bus->steerDegrees() / lock : 0.f;
    // With a lock of 40 degrees, 14 degrees is a share of 0.35 and gives 1, -14 gives -1 and 10
    // gives 0.
    indicating_ = share > kIndicateFrom ? 1 : (share < -kIndicateFrom ? -1 : 0);
    const double now = engine().time().time;
    light(brakeLights, braking_, kBrakeOn, afterDark_ ? kTailLamp : kBrakeOff, afterDark_);
    light(leftIndicators, indicatorLit(-1, now), kAmberOn, kAmberOff);
    light(rightIndicators, indicatorLit(1, now), kAmberOn, kAmberOff);
}

void BusLights::setAfterDark(bool on) {
    if (on == afterDark_) return;
    afterDark_ = on;
    if (markerLamps) markerLamps->setActive(on);
    std::vector<std::pair<engine::MeshRenderer*, engine::Vec4>> lit;
    for (const auto* list : {&saloonGlass, &routeDisplays})
        for (const auto& part : *list)
            if (auto* r = part ? part->get<engine::MeshRenderer>() : nullptr)
                lit.emplace_back(r, list == &saloonGlass ? kSaloonLit : kDisplayLit);
    // Day colours are kept by position in `lit`, so restoring them relies on both lists yielding
    // the same renderers in the same order.
    if (on) dayColours_.clear();
    for (std::size_t i = 0; i < lit.size(); ++i) {
        auto& [r, glow] = lit[i];
        if (on) dayColours_.push_back(r->color);
        r->color = on ? glow : dayColours_[i];
        r->unlit = on;
    }
}
