/*
 * Turns the mission's current bay into a driving command for each frame. A route is planned once
 * per bay, the follower steers and paces along it, and the traffic check may then cut the throttle
 * and raise the brake before the result is copied out. Clearing plannedBay_, after a pause, a bad
 * stop or getting stuck, makes a later frame plan afresh from where the bus then stands. The
 * timers hold game time, with -1 for not running.
 */
#include "app/autopilot/drive_pilot.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/vehicle/bus_controller.h"
#include "game/guidance/current_bay.h"
#include "game/mission/game_manager.h"
#include "game/mission/hood_script.h"
#include "game/mission/ray_cast_controller_script.h"
#include "game/traffic/traffic_controller.h"
#include "game/traffic/traffic_sim.h"

namespace app {

namespace {

// The y of these 2D points is the world's z.
glm::vec2 ground(const engine::Vec3& v) { return {v.x, v.z}; }

// Gives 0 facing +z and pi/2 facing +x, the convention VehicleState uses.
float headingOf(const engine::Vec3& forward) { return std::atan2(forward.x, forward.z); }

}  // namespace

DrivePilot::DrivePilot(engine::Engine& engine) : engine_(engine) {}

bool DrivePilot::plan(engine::SceneObject& bus, engine::SceneObject& bay) {
    const engine::Vec3 busPos = bus.transform().position();
    const engine::Vec3 busFwd = bus.transform().forward();
    const engine::Vec3 bayPos = bay.transform().position();
    float detectorAhead = 0.f;
    // Signed distance from the bus's origin to the detector along its forward axis; it stays 0
    // without a detector.
    if (auto* detector = RayCastControllerScript::instance.get())
        detectorAhead = glm::dot(detector->transform().position() - busPos, busFwd);
    float turnRadius = 0.f;
    if (auto* controller = bus.get<engine::BusController>()) {
        const auto& v = controller->settings();
        follower_.setVehicle(v.wheelMounts[0].z - v.wheelMounts[2].z, v.steerAngle);
        turnRadius = guidance::RoutePlanner::turnRadiusOf(v);
    }
    guidance::Route route =
        planner_.toBay(busPos, busFwd, bayPos, bay.transform().forward(), detectorAhead, turnRadius);
    if (route.empty()) {
        engine_.log().warning("autopilot: no route to the bay at " + std::to_string(bayPos.x) + ", " +
                              std::to_string(bayPos.z));
        // plannedBay_ is not set here, so update brakes and tries to plan again next frame.
        return false;
    }
    follower_.setPath(route.points, route.overrun);
    engine_.log().info("autopilot: route of " + std::to_string(static_cast<int>(follower_.remaining())) +
                       " m to the bay");
    plannedBay_ = &bay;
    ++replans_;
    return true;
}

void DrivePilot::keepClearOfTraffic(const VehicleState& state, DriveCommand& command) {
    const auto* controller = traffic::TrafficController::instance.get();
    const traffic::TrafficSim* sim = controller ? controller->sim() : nullptr;
    if (!sim || !sim->bus().present) return;
    TrafficWatch::Bus bus;
    bus.position = sim->bus().position;
    bus.heading = sim->bus().heading;
    bus.halfLength = sim->bus().halfLength;
    bus.halfWidth = sim->bus().halfWidth;
    bus.speed = state.speed;
    const double now = engine_.time().time;
    // The shift is settled first because the speed limit below is judged along the shifted path.
    const float shift = traffic_.shift(*sim, bus, follower_.remaining(), now);
    if (shift > 0.f && !pullingRound_)
        engine_.log().info("autopilot: pulling round a car standing in the lane");
    pullingRound_ = shift > 0.f;
    // The follower has already run this frame, so the new shift reaches the steering on the next
    // one.
    follower_.setShift(shift);
    float limit = traffic_.speedLimit(*sim, bus, TrafficWatch::shifted(follower_.ahead(70.f), shift), now);
    // A negative limit means a clear way; a plain minimum would keep it negative and lose the cap
    // on passing speed.
    if (shift > 0.f)
        limit = limit < 0.f ? TrafficWatch::kPassSpeed : std::min(limit, TrafficWatch::kPassSpeed);
    if (limit < 0.f || state.speed < limit - 0.3f) return;
    command.throttle = 0.f;
    // At 6 m/s with a limit of 5 this gives 0.2 + 0.4 = 0.6. The follower's own brake is the lower
    // bound, so harder braking it asked for is kept.
    command.brake = limit < 0.3f ? 1.f : std::clamp(0.2f + 0.4f * (state.speed - limit), command.brake, 1.f);
}

bool DrivePilot::update(engine::DrivingCommand& command) {
    GameManager* gm = GameManager::instance.get();
    engine::SceneObject* bus = gm ? gm->Vehicle.get() : nullptr;
    if (!bus) return false;
    command = {};
    HoodScript* hud = HoodScript::instance.get();
    engine::SceneObject* bay = guidance::currentBay();
    if (!bay || (hud && hud->isPause)) {  // a cut-scene, a menu or no stop shown: wait
        command.brake = 1.f;
        plannedBay_.reset();
        return true;
    }
    const double now = engine_.time().time;
    // Checked before planning, so the new route starts from where the reversing ends.
    if (now < reverseUntil_) {  // backing off whatever stopped it, straight
        command.throttle = -0.6f;
        return true;
    }
    if (plannedBay_.get() != bay && !plan(*bus, *bay)) {
        command.brake = 1.f;
        return true;
    }
    auto* controller = bus->get<engine::BusController>();
    VehicleState state;
    state.position = ground(bus->transform().position());
    state.heading = headingOf(bus->transform().forward());
    state.speed = controller ? controller->forwardSpeed() : 0.f;

    DriveCommand d = follower_.update(state);
    // Must come before the stuck test: a bus held by traffic has its throttle zeroed and so does
    // not count as pushing.
    keepClearOfTraffic(state, d);
    // Stopped on the bay but the gauge does not fill (not lined up): back off and come again.
    if (!follower_.arrived()) {
        arrivedSince_ = -1.0;
    } else if (arrivedSince_ < 0.0) {
        arrivedSince_ = now;
    } else if (now - arrivedSince_ > 2.0) {
        arrivedSince_ = -1.0;
        // This frame still sends the follower's brake; the seven seconds of reversing start with
        // the next.
        reverseUntil_ = now + 7.0;
        plannedBay_.reset();
        engine_.log().info("autopilot: not lined up on the bay, backing off to try again");
    }
    command.throttle = d.throttle;
    command.steer = d.steer;
    command.brake = d.brake;

    // Pushing but not moving: back up a little and plan again from where it stands.
    const bool pushing = d.throttle > 0.3f && std::fabs(state.speed) < 0.3f;
    // One frame of movement or low throttle restarts the count, so the three seconds must be
    // unbroken.
    if (!pushing) {
        stuckSince_ = -1.0;
    } else if (stuckSince_ < 0.0) {
        stuckSince_ = now;
    } else if (now - stuckSince_ > 3.0) {
        stuckSince_ = -1.0;
        reverseUntil_ = now + 2.0;
        plannedBay_.reset();
        engine_.log().warning("autopilot: stuck, backing up at " + std::to_string(state.position.x) + "," +
                              std::to_string(state.position.y));
    }
    return true;
}

}  // namespace app
