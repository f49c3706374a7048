#pragma once
#include <functional>
#include <vector>

#include "game/traffic/car.h"
#include "game/traffic/car_planner.h"
#include "game/traffic/junction_signals.h"
#include "game/traffic/lane_map.h"

namespace traffic {

// Who may go into a junction: at lights, green (or amber too late to stop) and no cross traffic
// still in it; elsewhere, give way to anyone already in it. Nobody goes while the bus is in it
// or someone is on the crossing the car is about to cross.
class JunctionRules {
public:
    static constexpr float kLightStopBack =
        5.5f;  // m before a junction with lights: the crossing lies between
    static constexpr float kGiveWayStopBack = 1.f;  // m before one without
    static constexpr float kLookAhead = 45.f;       // m: a stop line further away is not yet looked at
    // Is the pedestrian crossing over arm `arm` (LaneMap::armOf) of a junction in use?
    using CrossingBusy = std::function<bool(int junction, int arm)>;

    JunctionRules(const LaneMap& map, const JunctionSignals& signals, const CarPlanner& planner);

    void setCrossingBusy(CrossingBusy busy) { crossingBusy_ = std::move(busy); }
    // Notes who is in each junction, before the cars of a step move.
    void beginStep(const std::vector<Car>& cars);
    // The stop line ahead when the car must stop at it (a dead end too); once the car is close
    // and may go, it takes its turn and counts as in the junction.
    CarPlanner::Ahead ahead(Car& car, const BusShape& bus, double time);
    float stopBack(int junction) const;

private:
    bool mayEnter(int turn, const BusShape& bus) const;

    const LaneMap& map_;
    const JunctionSignals& signals_;
    const CarPlanner& planner_;
    CrossingBusy crossingBusy_;
    std::vector<std::vector<int>> users_;  // per junction: the arriving lanes of the cars in it
};

}  // namespace traffic
