/*
 * Each frame update() takes the current bay, checks that the detector is near and the game is not
 * paused, and turns the detector's pose into a sideways offset and an angle in the bay's frame.
 * Those two numbers drive the dot, its colour and the cue. The outline is handled before the early
 * return, so it gets its own colours back when the bus leaves the bay's range.
 */
#include "game/guidance/parking_guide.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/guidance/current_bay.h"
#include "game/mission/hood_script.h"
#include "game/mission/ray_cast_controller_script.h"

ParkingGuide::Lineup ParkingGuide::lineup(const engine::SceneObject& bay, const engine::Vec3& at,
                                          const engine::Vec3& forward) {
    const engine::Transform& t = bay.transform();
    const engine::Vec3 local = t.inverseTransformPoint(at);
    // A direction takes the inverse rotation only, without the bay's position.
    const engine::Vec3 f = glm::inverse(t.rotation()) * forward;
    return {local.x, std::atan2(f.x, f.z) * 57.2957795f};
}

const char* ParkingGuide::advice(const Lineup& l) {
    // Heading is put right before the sideways offset. An angle of exactly kMaxAngle still asks
    // for a turn, which agrees with the strict test for `good` in update().
    if (std::fabs(l.turned) >= RayCastControllerScript::kMaxAngle)
        return l.turned > 0.f ? "Turn left" : "Turn right";
    if (std::fabs(l.across) > kLinedUp) return l.across > 0.f ? "Move left" : "Move right";
    return "Lined up: stop";
}

void ParkingGuide::brighten(engine::SceneObject* bay) {
    if (bay == litBay_.get()) return;
    // The old colours go back before lit_ is cleared, since it holds the only copy of them.
    for (auto& [renderer, colour] : lit_)
        if (auto* r = renderer.get()) r->color = colour;
    lit_.clear();
    litBay_ = bay;
    engine::SceneObject* stop =
        bay && bay->transform().parent() ? &bay->transform().parent()->object() : nullptr;
    engine::SceneObject* markings = stop ? stop->find("Markings") : nullptr;
    if (!markings) return;
    for (engine::Transform* c : markings->transform().children())
        if (auto* r = c->object().get<engine::MeshRenderer>()) {
            lit_.emplace_back(r, r->color);
            r->color = kBright;
        }
}

void ParkingGuide::update() {
    engine::SceneObject* bay = guidance::currentBay();
    const HoodScript* hud = HoodScript::instance.get();
    const RayCastControllerScript* detector = RayCastControllerScript::instance.get();
    const bool near =
        bay && detector && !(hud && hud->isPause) &&
        glm::distance(bay->transform().position(), detector->transform().position()) < kShowWithin;
    brighten(near ? bay : nullptr);
    if (auto* p = panel.get()) p->setActive(near);
    if (!near) return;
    const Lineup l = lineup(*bay, detector->transform().position(), detector->transform().forward());
    const bool good =
        std::fabs(l.turned) < RayCastControllerScript::kMaxAngle && std::fabs(l.across) <= kLinedUp;
    if (auto* d = dot.get()) {
        // An offset of 1 m puts the dot at 60 pixels; from 2 m outwards it stays at the track's
        // end, 120.
        d->setAnchoredPosition({std::clamp(l.across / kTrackMetres, -1.f, 1.f) * kTrackPixels, 0.f});
        if (auto* image = d->object().get<engine::Image>())
            image->colour =
                good ? engine::Vec4(0.25f, 0.85f, 0.35f, 1.f) : engine::Vec4(1.f, 0.6f, 0.15f, 1.f);
    }
    if (auto* c = cue.get()) c->setText(advice(l));
}
