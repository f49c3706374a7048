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

}  // namespace

DrivePilot::DrivePilot(engine::Engine& engine)
    : engine_(engine), graph_(content::RoadGraph::build(content::cityLayout())) {}

engine::SceneObject* DrivePilot::currentBay() const {
    GameManager* gm = GameManager::instance.get();
    HoodScript* hud = HoodScript::instance.get();
    if (!gm || !hud) return nullptr;
    engine::SceneObject* point = gm->currentParkingPoint();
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
            if (n.to == edge.from) continue;  // no U-turns
            const float turn = 1.f - glm::dot(glm::normalize(ground(edge.laneEnd - edge.laneStart)),
                                              glm::normalize(ground(n.laneEnd - n.laneStart)));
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
    for (std::size_t k = 0; k < chain.size(); ++k) {
        const auto& edge = edges[static_cast<std::size_t>(chain[k])];
        if (k > 0) points.push_back(edge.laneStart);
        points.push_back(edge.laneEnd);
    }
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
    std::vector<engine::Vec3> lane = planTo(busPos, busFwd, goal);
    if (lane.size() < 2) {
        engine_.log().warning("autopilot: no route to the bay at " + std::to_string(bayPos.x) + ", " +
                              std::to_string(bayPos.z));
        return false;
    }
    // The last lane point is the bay's node: come in straight along the bay instead.
    lane.pop_back();
    const engine::Vec3 approach = stand - bayFwd * 14.f;
    while (lane.size() > 1 && glm::dot(lane.back() - approach, bayFwd) > -2.f) lane.pop_back();
    std::vector<glm::vec2> points;
    for (const auto& p : lane) points.push_back(ground(p));
    points.push_back(ground(approach));
    points.push_back(ground(stand));
    follower_.setPath(std::move(points));
    plannedBay_ = &bay;
    ++replans_;
    return true;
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
    if (plannedBay_.get() != bay && !plan(*bus, *bay)) {
        command.brake = 1.f;
        return true;
    }
    const double now = engine_.time().time;
    auto* controller = bus->get<engine::BusController>();
    VehicleState state;
    state.position = ground(bus->transform().position());
    state.heading = headingOf(bus->transform().forward());
    state.speed = controller ? controller->forwardSpeed() : 0.f;

    if (now < reverseUntil_) {  // backing off whatever stopped it
        command.throttle = -0.6f;
        return true;
    }
    const DriveCommand d = follower_.update(state);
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
        engine_.log().warning("autopilot: stuck, backing up");
    }
    return true;
}

}  // namespace app
