#pragma once
#include <vector>

#include "game/content/city_layout.h"
#include "game/content/road_graph.h"

namespace content {

// How long a good driver needs for a level in the worst case the random choice of parking
// points can deal: the farthest first round from the level's spawn point, then the farthest
// round from any destination to any pickup of the set, again and again. The clocks stand
// still during the cut-scenes, so only driving and lining up count.
class DeliveryEstimate {
public:
    static constexpr float kDriverSpeed = 6.f;     // m/s over a whole round, turns included
    static constexpr float kLineUpSeconds = 10.f;  // slowing down and lining up on one bay

    DeliveryEstimate(const CityLayout& city, const RoadGraph& graph) : city_(city), graph_(graph) {}

    // The parking-point set level k uses.
    const std::vector<ParkingPointPlan>& setOf(int level) const;
    // Seconds from the level's spawn point to the end of the first delivery, worst case.
    float firstRoundSeconds(int level) const;
    // Seconds of any later round (last destination to a pickup, then its destination), worst case.
    float laterRoundSeconds(int level) const;
    // Seconds from a pickup to its destination, worst case: what the passenger clock must allow.
    float carrySeconds(int level) const;
    float levelSeconds(int level, int deliveries) const;

private:
    float drive(int from, int to) const;
    const CityLayout& city_;
    const RoadGraph& graph_;
};

}  // namespace content
