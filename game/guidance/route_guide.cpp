/*
 * Keeps a planned route from the bus to the current bay and shows it as a map line, a distance and
 * chevrons on the road. lateUpdate() plans when the bay changes, finds the bus's place on the
 * route, and plans again when the bus strays from it or drives against it. When there is nothing
 * to guide to, clear() empties the display. Distances along the route count from its first point,
 * and segment_, standAlong_ and remaining_ must be up to date before show() reads them.
 */
#include "game/guidance/route_guide.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mini_map.h"
#include "engine/store/store.h"
#include "engine/ui/text.h"
#include "engine/vehicle/bus_controller.h"
#include "game/guidance/current_bay.h"
#include "game/mission/game_manager.h"
#include "game/mission/hood_script.h"
#include "game/mission/ray_cast_controller_script.h"
#include "game/shell/keys.h"

namespace {
glm::vec2 ground(const engine::Vec3& v) { return {v.x, v.z}; }
}  // namespace

void RouteGuide::clear() {
    route_ = {};
    // With no planned bay remembered, the next frame that has a bay plans afresh, both after a
    // pause and after a plan that came out empty.
    plannedBay_.reset();
    remaining_ = 0.f;
    if (auto* m = map.get()) m->route.clear();
    if (auto* t = distanceText.get()) t->object().setActive(false);
    if (auto* c = chevrons.get()) c->setActive(false);
}

bool RouteGuide::plan(engine::SceneObject& bus, engine::SceneObject& bay) {
    const engine::Vec3 busPos = bus.transform().position(), busFwd = bus.transform().forward();
    float detectorAhead = 0.f;
    // How far the detector sits ahead of the bus's origin, measured along its forward direction;
    // it stays 0 without a detector.
    if (auto* detector = RayCastControllerScript::instance.get())
        detectorAhead = glm::dot(detector->transform().position() - busPos, busFwd);
    float turnRadius = 0.f;
    if (auto* controller = bus.get<engine::BusController>())
        turnRadius = guidance::RoutePlanner::turnRadiusOf(controller->settings());
    route_ = planner_.toBay(busPos, busFwd, bay.transform().position(), bay.transform().forward(),
                            detectorAhead, turnRadius);
    plannedBay_ = &bay;
    // The old segment index and wrong-way timer belong to the previous route's points.
    segment_ = 0;
    wrongWaySince_ = -1.0;
    if (route_.empty()) return false;
    // The points run on past the stand by `overrun`: a 200 m route with an overrun of 15 m has its
    // stand at 185.
    standAlong_ = guidance::lengthOf(route_.points) - route_.overrun;
    ++replans_;
    return true;
}

void RouteGuide::lateUpdate() {
    GameManager* gm = GameManager::instance.get();
    engine::SceneObject* bus = gm ? gm->Vehicle.get() : nullptr;
    HoodScript* hud = HoodScript::instance.get();
    engine::SceneObject* bay = guidance::currentBay();
    if (!bus || !bay || (hud && hud->isPause)) return clear();
    if (plannedBay_.get() != bay && !plan(*bus, *bay)) return clear();
    if (route_.empty()) return clear();

    const glm::vec2 at = ground(bus->transform().position());
    guidance::RoutePlace place = guidance::locate(route_.points, at, segment_);
    // Driving against the route (turned round in the street) leaves it as surely as a wrong turn.
    const glm::vec2 dir = glm::normalize(route_.points[place.segment + 1] - route_.points[place.segment]);
    const auto* body = bus->get<engine::Rigidbody>();
    const glm::vec2 velocity = body ? ground(body->velocity()) : glm::vec2(0.f);
    const double now = engine().time().time;
    // The speed test comes first, so a zero velocity is not normalized. A dot product below -0.3
    // means heading more than about 107 degrees away from the route.
    if (glm::length(velocity) > 1.5f && glm::dot(glm::normalize(velocity), dir) < -0.3f) {
        // Only the first such frame sets the time; one frame that fails the test starts the count
        // over.
        if (wrongWaySince_ < 0.0) wrongWaySince_ = now;
    } else {
        wrongWaySince_ = -1.0;
    }
    const bool wrongWay = wrongWaySince_ >= 0.0 && now - wrongWaySince_ > kWrongWaySeconds;
    if (place.offset > kLeaveDistance || wrongWay) {
        engine().log().info("guidance: off the route by " + std::to_string(static_cast<int>(place.offset)) +
                            " m, planning again");
        if (!plan(*bus, *bay)) return clear();
        // The earlier `place` refers to the old route's points, so it has to be found again on the
        // new one.
        place = guidance::locate(route_.points, at, 0);
    }
    segment_ = place.segment;
    // Past the stand the distance stays at 0 instead of going negative.
    remaining_ = std::max(0.f, standAlong_ - place.along);
    show(place.along);
}

void RouteGuide::show(float busAlong) {
    if (auto* m = map.get()) {
        // From the bus to the stand: the part already driven is not drawn.
        m->route.clear();
        float start = 0.f;
        for (std::size_t i = 0; i + 1 < route_.points.size(); ++i) {
            const float len = glm::distance(route_.points[i], route_.points[i + 1]);
            // Segments that end behind the bus are passed over, as are those before the one it was
            // located on.
            if (start + len > busAlong && i >= segment_) {
                if (m->route.empty()) {
                    // The line begins part way along the bus's own segment: at 25 m on a segment
                    // from 20 to 30, t is 0.5.
                    const float t = len > 0.f ? std::clamp((busAlong - start) / len, 0.f, 1.f) : 0.f;
                    m->route.push_back(route_.points[i] + (route_.points[i + 1] - route_.points[i]) * t);
                }
                // Corners up to the stand are kept, with a millimetre of slack for rounding; the
                // first one beyond it is replaced by the stand, so the overrun is not drawn.
                if (start + len <= standAlong_ + 1e-3f) {
                    m->route.push_back(route_.points[i + 1]);
                } else {
                    m->route.push_back(route_.stand);
                    break;
                }
            }
            start += len;
        }
    }
    if (auto* t = distanceText.get()) {
        t->object().setActive(true);
        // Whole tens of metres far off, whole metres close to the stop.
        const int metres = static_cast<int>(std::lround(remaining_));
        // Integer division rounds to the nearest ten: 137 becomes 142 / 10 * 10 = 140, while 96 is
        // shown as it is.
        t->setText(std::to_string(metres >= 100 ? (metres + 5) / 10 * 10 : metres) + " m");
    }
    layChevrons(busAlong);
}

void RouteGuide::layChevrons(float busAlong) {
    engine::SceneObject* group = chevrons.get();
    if (!group) return;
    const bool wanted = engine().store().get(keys::RouteChevrons) != 0;
    group->setActive(wanted);
    if (!wanted) return;
    // Chevrons sit at fixed places along the route, so they stay put on the road as the bus
    // drives over them.
    float along = std::ceil((busAlong + kChevronsFrom) / kChevronSpacing) * kChevronSpacing;
    // The children are a fixed pool, handed out in order to successive multiples of
    // kChevronSpacing ahead of the bus.
    for (engine::Transform* child : group->transform().children()) {
        engine::SceneObject& chevron = child->object();
        const float toStand = standAlong_ - along;
        // Full strength until kFadeEnd + kFadeLength before the stand, then falling evenly to
        // nothing at kFadeEnd.
        const float fade = std::clamp((toStand - kFadeEnd) / kFadeLength, 0.f, 1.f);
        if (fade <= 0.f) {
            // `along` is not advanced here, so the remaining children come out at the same place
            // and are hidden too.
            chevron.setActive(false);
            continue;
        }
        // The place and direction at `along`.
        float start = 0.f;
        // Used when no segment reaches `along`: the stand itself, facing +Z.
        glm::vec2 p = route_.stand, d(0.f, 1.f);
        for (std::size_t i = 0; i + 1 < route_.points.size(); ++i) {
            const float len = glm::distance(route_.points[i], route_.points[i + 1]);
            // Skipping segments of almost no length keeps the division by `len` sound.
            if (len > 1e-4f && start + len >= along) {
                d = (route_.points[i + 1] - route_.points[i]) / len;
                p = route_.points[i] + d * (along - start);
                break;
            }
            start += len;
        }
        chevron.setActive(true);
        // Route points hold ground x and z, so p.y is the world z, and the height is a fixed 5 cm.
        chevron.transform().setPosition({p.x, 0.05f, p.y});
        chevron.transform().setEulerAngles({0.f, std::atan2(d.x, d.y) * 57.29578f, 0.f});
        if (auto* mesh = chevron.get<engine::MeshRenderer>()) mesh->color.a = 0.8f * fade;
        along += kChevronSpacing;
    }
}
