#include "game/traffic/junction_rules.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace traffic {

JunctionRules::JunctionRules(const LaneMap& map, const JunctionSignals& signals, const CarPlanner& planner)
    : map_(map), signals_(signals), planner_(planner), users_(map.junctions().size()) {}

void JunctionRules::beginStep(const std::vector<Car>& cars) {
    for (auto& users : users_) users.clear();
    for (const Car& c : cars) {
        if (c.loose) continue;
        if (c.turn >= 0)
            users_[static_cast<std::size_t>(map_.turn(c.turn).junction)].push_back(map_.turn(c.turn).from);
        else if (c.committed && c.lane >= 0 && map_.lane(c.lane).toJunction >= 0)
            users_[static_cast<std::size_t>(map_.lane(c.lane).toJunction)].push_back(c.lane);
    }
}

float JunctionRules::stopBack(int junction) const {
    return map_.junction(junction).lights ? kLightStopBack : kGiveWayStopBack;
}

bool JunctionRules::mayEnter(int turn, const BusShape& bus) const {
    const LaneMap::Turn& t = map_.turn(turn);
    const LaneMap::Junction& j = map_.junction(t.junction);
    const Vec2 myDir = map_.lane(t.from).dir;
    for (int from : users_[static_cast<std::size_t>(t.junction)]) {
        if (from == t.from) continue;
        // At lights only the cross road can be in the way; elsewhere anyone already in it.
        if (j.lights && std::fabs(glm::dot(map_.lane(from).dir, myDir)) > 0.5f) continue;
        return false;
    }
    // The bus may be anywhere, red light or not: nobody drives into a junction it is in.
    if (bus.present && glm::length(bus.position - j.centre) < 7.f + 0.6f * bus.halfLength) return false;
    if (crossingBusy_) {
        if (crossingBusy_(t.junction, LaneMap::armOf(map_.lane(t.to).dir))) return false;
        if (crossingBusy_(t.junction, LaneMap::armOf(-myDir))) return false;
    }
    return true;
}

CarPlanner::Ahead JunctionRules::ahead(Car& car, const BusShape& bus, double time) {
    if (car.lane < 0 || car.committed) return {};
    const LaneMap::Lane& lane = map_.lane(car.lane);
    if (lane.toJunction < 0)  // the road goes on, or ends here
        return lane.next >= 0 ? CarPlanner::Ahead{}
                              : CarPlanner::stopAt(lane.length - car.s - car.halfLength);
    const float toLine = lane.length - car.s - stopBack(lane.toJunction) - car.halfLength;
    if (toLine > kLookAhead) return {};
    if (car.plan < 0) return CarPlanner::stopAt(toLine);  // a dead end
    bool stop = false;
    if (map_.junction(lane.toJunction).lights) {
        const Light light = signals_.lightFor(map_, car.lane, time);
        // Over the line already, or too close to stop on amber: go.
        stop = light == Light::Red || (light == Light::Amber && planner_.canStop(car.speed, toLine));
        if (toLine < -0.5f) stop = false;
    }
    if (!stop && toLine < 12.f) stop = !mayEnter(car.plan, bus);
    if (stop && toLine > -1.5f) return CarPlanner::stopAt(std::max(toLine, 0.f));
    if (toLine < 6.f) {  // close enough to take its turn: others now see it in the junction
        car.committed = true;
        users_[static_cast<std::size_t>(lane.toJunction)].push_back(car.lane);
    }
    return {};
}

}  // namespace traffic
