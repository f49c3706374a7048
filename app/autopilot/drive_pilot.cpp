#include "app/autopilot/drive_pilot.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <queue>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/vehicle/bus_controller.h"
#include "game/content/city_layout.h"
#include "game/mission/game_manager.h"
#include "game/mission/hood_script.h"
#include "game/mission/ray_cast_controller_script.h"
#include "game/traffic/traffic_controller.h"
#include "game/traffic/traffic_sim.h"

namespace app {

namespace {

glm::vec2 ground(const engine::Vec3& v) { return {v.x, v.z}; }

float headingOf(const engine::Vec3& forward) { return std::atan2(forward.x, forward.z); }

// The bay collider under a stop: the object tagged as a bay.
engine::SceneObject* bayUnder(engine::SceneObject& stop) {
    std::vector<engine::SceneObject*> open{&stop};
    while (!open.empty()) {
        engine::SceneObject* o = open.back();
        open.pop_back();
        if ((o->compareTag("StartPoint") || o->compareTag("EndPoint")) && o->get<engine::BoxCollider>()) return o;
        for (engine::Transform* c : o->transform().children()) open.push_back(&c->object());
    }
    return nullptr;
}

// Where two lane lines cross (they are not parallel).
glm::vec2 crossing(glm::vec2 a, glm::vec2 da, glm::vec2 b, glm::vec2 db) {
    const float det = da.x * db.y - da.y * db.x;
    const float t = ((b.x - a.x) * db.y - (b.y - a.y) * db.x) / det;
    return a + da * t;
}

// Points every ~2 m along the arc of radius r that joins line (a, da) to line (b, db).
void fillet(glm::vec2 a, glm::vec2 da, glm::vec2 b, glm::vec2 db, float r, std::vector<engine::Vec3>& out) {
    const glm::vec2 p = crossing(a, da, b, db);
    const float turn = std::acos(std::clamp(glm::dot(da, db), -1.f, 1.f));
    const float tangent = r * std::tan(turn * 0.5f);
    const glm::vec2 start = p - da * tangent;
    const float side = da.x * db.y - da.y * db.x > 0.f ? 1.f : -1.f;  // which way the road bends
    const glm::vec2 normal = glm::vec2(-da.y, da.x) * side;
    const glm::vec2 centre = start + normal * r;
    const float a0 = std::atan2(start.y - centre.y, start.x - centre.x);
    const int steps = std::max(2, static_cast<int>(turn * r / 2.f));
    for (int i = 0; i <= steps; ++i) {
        const float ang = a0 + side * turn * static_cast<float>(i) / static_cast<float>(steps);
        out.push_back({centre.x + r * std::cos(ang), 0.f, centre.y + r * std::sin(ang)});
    }
}

}  // namespace

// A bus turns as its driver would: left turns on a wide arc; right turns, which are tight from
// the kerb-side lane, after swinging out toward the centre line so the rear clears the corner.
// A bus too long to turn right into the near lane takes the far lane and merges back after.
void DrivePilot::addCorner(const content::RoadGraph::Edge& in, const content::RoadGraph::Edge& out,
                           std::vector<engine::Vec3>& points) const {
    const glm::vec2 a = ground(in.laneStart), da = glm::normalize(ground(in.laneEnd - in.laneStart));
    const glm::vec2 b = ground(out.laneStart), db = glm::normalize(ground(out.laneEnd - out.laneStart));
    const float cross = da.x * db.y - da.y * db.x;
    if (std::fabs(cross) < 0.2f) {  // straight on: keep to the lane
        points.push_back(in.laneEnd);
        points.push_back(out.laneStart);
        return;
    }
    // Heading +z with +x on the right: a turn to the right makes the cross product negative.
    const bool right = cross < 0.f;
    if (!right) {
        fillet(a, da, b, db, std::max(kLeftTurnRadius, minTurnRadius_), points);
        return;
    }
    const glm::vec2 left(-da.y, da.x);  // the driver's left in the engine's axes
    const glm::vec2 outLeft(-db.y, db.x);
    const bool farLane = minTurnRadius_ > kRightTurnRadius;
    const float radius = std::max(kRightTurnRadius, minTurnRadius_);
    const glm::vec2 wide = a + left * kSwingOut;
    const glm::vec2 exit = farLane ? b + outLeft * kLaneSpacing : b;
    const glm::vec2 p = crossing(wide, da, exit, db);
    const float tangent = radius * std::tan(std::acos(std::clamp(glm::dot(da, db), -1.f, 1.f)) * 0.5f);
    const glm::vec2 leave = p - da * (tangent + kSwingLength);
    points.push_back({leave.x - left.x * kSwingOut, 0.f, leave.y - left.y * kSwingOut});  // still in lane
    fillet(wide, da, exit, db, radius, points);
    if (farLane) {
        const glm::vec2 along = p + db * (tangent + 6.f);
        const glm::vec2 back = along + db * kMergeLength - outLeft * kLaneSpacing;
        points.push_back({along.x, 0.f, along.y});
        points.push_back({back.x, 0.f, back.y});
    }
}

DrivePilot::DrivePilot(engine::Engine& engine)
    : engine_(engine), graph_(content::RoadGraph::build(content::cityLayout())) {}

engine::SceneObject* DrivePilot::currentBay() const {
    GameManager* gm = GameManager::instance.get();
    HoodScript* hud = HoodScript::instance.get();
    if (!gm || !hud) return nullptr;
    // Read the list directly: before the mission has chosen a point there is nothing to log.
    if (gm->tempNum < 0 || static_cast<std::size_t>(gm->tempNum) >= gm->parkingPoints.size()) return nullptr;
    engine::SceneObject* point = gm->parkingPoints[static_cast<std::size_t>(gm->tempNum)].get();
    if (!point) return nullptr;
    engine::SceneObject* stop = point->child(hud->picDone ? 1 : 0);
    if (!stop || !stop->activeInHierarchy()) return nullptr;
    return bayUnder(*stop);
}

int DrivePilot::startEdge(const engine::Vec3& at, const engine::Vec3& forward) const {
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    const auto& edges = graph_.edges();
    for (std::size_t e = 0; e < edges.size(); ++e) {
        const glm::vec2 a = ground(edges[e].laneStart), b = ground(edges[e].laneEnd), p = ground(at);
        const glm::vec2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        if (len2 < 1e-4f) continue;
        const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f);
        const float along = glm::dot(glm::normalize(ab), glm::normalize(ground(forward)));
        if (along < 0.3f) continue;  // a lane the bus is not driving along
        // Near the lane and well before its end: the bus can still follow it.
        const float score = glm::distance(p, a + ab * t) + (t > 0.95f ? 30.f : 0.f) + (1.f - along) * 10.f;
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(e);
        }
    }
    return best;
}

std::vector<engine::Vec3> DrivePilot::planTo(const engine::Vec3& from, const engine::Vec3& forward, int goal) const {
    const int first = startEdge(from, forward);
    if (first < 0 || goal < 0) return {};
    const auto& edges = graph_.edges();
    // Dijkstra over edges, so that the way a junction is entered is known and U-turns are out.
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> cost(edges.size(), inf);
    std::vector<int> previous(edges.size(), -1);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    cost[static_cast<std::size_t>(first)] = 0.f;
    open.push({0.f, first});
    int reached = -1;
    while (!open.empty()) {
        const auto [c, e] = open.top();
        open.pop();
        if (c > cost[static_cast<std::size_t>(e)]) continue;
        const auto& edge = edges[static_cast<std::size_t>(e)];
        if (edge.to == goal) {
            reached = e;
            break;
        }
        for (int next : graph_.outEdges(edge.to)) {
            const auto& n = edges[static_cast<std::size_t>(next)];
            const float turn = 1.f - glm::dot(glm::normalize(ground(edge.laneEnd - edge.laneStart)),
                                              glm::normalize(ground(n.laneEnd - n.laneStart)));
            if (n.to == edge.from || turn > 1.7f) continue;  // no U-turns
            const float nc = c + n.length + turn * 15.f;  // corners cost time
            if (nc < cost[static_cast<std::size_t>(next)]) {
                cost[static_cast<std::size_t>(next)] = nc;
                previous[static_cast<std::size_t>(next)] = e;
                open.push({nc, next});
            }
        }
    }
    if (reached < 0) return {};
    std::vector<int> chain;
    for (int e = reached; e >= 0; e = previous[static_cast<std::size_t>(e)]) chain.push_back(e);
    std::reverse(chain.begin(), chain.end());
    std::vector<engine::Vec3> points{from};
    for (std::size_t k = 0; k + 1 < chain.size(); ++k)
        addCorner(edges[static_cast<std::size_t>(chain[k])], edges[static_cast<std::size_t>(chain[k + 1])], points);
    points.push_back(edges[static_cast<std::size_t>(chain.back())].laneEnd);
    // The bus may already be past the first lane points (it starts mid-lane): never aim back.
    const glm::vec2 ahead = ground(forward);
    while (points.size() > 2 && glm::dot(ground(points[1] - from), ahead) < 1.f) points.erase(points.begin() + 1);
    return points;
}

bool DrivePilot::plan(engine::SceneObject& bus, engine::SceneObject& bay) {
    const engine::Vec3 busPos = bus.transform().position();
    const engine::Vec3 busFwd = bus.transform().forward();
    const engine::Vec3 bayPos = bay.transform().position();
    engine::Vec3 bayFwd = bay.transform().forward();
    bayFwd.y = 0.f;
    bayFwd = glm::normalize(bayFwd);

    // Where the bus must stand so that its stop detector is over the bay's centre.
    float detectorAhead = 0.f;
    if (auto* detector = RayCastControllerScript::instance.get())
        detectorAhead = glm::dot(detector->transform().position() - busPos, busFwd);
    const engine::Vec3 stand = bayPos - bayFwd * detectorAhead;

    int goal = -1;
    float best = std::numeric_limits<float>::max();
    for (std::size_t n = 0; n < graph_.nodes().size(); ++n) {
        const auto& node = graph_.nodes()[n];
        if (!node.bay) continue;
        const float d = glm::distance(ground(node.lanePosition), ground(bayPos));
        if (d < best) {
            best = d;
            goal = static_cast<int>(n);
        }
    }
    if (auto* controller = bus.get<engine::BusController>()) {
        const auto& v = controller->settings();
        const float wheelBase = v.wheelMounts[0].z - v.wheelMounts[2].z;
        follower_.setVehicle(wheelBase, v.steerAngle);
        minTurnRadius_ = 1.15f * wheelBase / std::tan(v.steerAngle * 3.14159265f / 180.f);
    }
    std::vector<engine::Vec3> lane = planTo(busPos, busFwd, goal);
    if (lane.size() < 2) {
        engine_.log().warning("autopilot: no route to the bay at " + std::to_string(bayPos.x) + ", " +
                              std::to_string(bayPos.z));
        return false;
    }
    // The last lane point is the bay's node: come in straight along the bay instead.
    lane.pop_back();
    const engine::Vec3 approach = stand - bayFwd * kApproach;
    while (lane.size() > 1 && glm::dot(lane.back() - approach, bayFwd) > -2.f) lane.pop_back();
    std::vector<glm::vec2> points;
    for (const auto& p : lane) points.push_back(ground(p));
    points.push_back(ground(approach));
    points.push_back(ground(stand));
    points.push_back(ground(stand + bayFwd * kOverrun));
    follower_.setPath(std::move(points), kOverrun);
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
    const float shift = traffic_.shift(*sim, bus, follower_.remaining(), now);
    if (shift > 0.f && !pullingRound_) engine_.log().info("autopilot: pulling round a car standing in the lane");
    pullingRound_ = shift > 0.f;
    follower_.setShift(shift);
    float limit = traffic_.speedLimit(*sim, bus, TrafficWatch::shifted(follower_.ahead(70.f), shift), now);
    if (shift > 0.f) limit = limit < 0.f ? TrafficWatch::kPassSpeed : std::min(limit, TrafficWatch::kPassSpeed);
    if (limit < 0.f || state.speed < limit - 0.3f) return;
    command.throttle = 0.f;
    command.brake = limit < 0.3f ? 1.f : std::clamp(0.2f + 0.4f * (state.speed - limit), command.brake, 1.f);
}

bool DrivePilot::update(engine::DrivingCommand& command) {
    GameManager* gm = GameManager::instance.get();
    engine::SceneObject* bus = gm ? gm->Vehicle.get() : nullptr;
    if (!bus) return false;
    command = {};
    HoodScript* hud = HoodScript::instance.get();
    engine::SceneObject* bay = currentBay();
    if (!bay || (hud && hud->isPause)) {  // a cut-scene, a menu or no stop shown: wait
        command.brake = 1.f;
        plannedBay_.reset();
        return true;
    }
    const double now = engine_.time().time;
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
    keepClearOfTraffic(state, d);
    // Stopped on the bay but the gauge does not fill (not lined up): back off and come again.
    if (!follower_.arrived()) {
        arrivedSince_ = -1.0;
    } else if (arrivedSince_ < 0.0) {
        arrivedSince_ = now;
    } else if (now - arrivedSince_ > 2.0) {
        arrivedSince_ = -1.0;
        reverseUntil_ = now + 7.0;
        plannedBay_.reset();
        engine_.log().info("autopilot: not lined up on the bay, backing off to try again");
    }
    command.throttle = d.throttle;
    command.steer = d.steer;
    command.brake = d.brake;

    // Pushing but not moving: back up a little and plan again from where it stands.
    const bool pushing = d.throttle > 0.3f && std::fabs(state.speed) < 0.3f;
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
