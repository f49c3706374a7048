/*
 * Computes worst-case times by trying the parking points of a level's set and keeping the slowest
 * result. Route lengths from the graph become seconds in drive, and levelSeconds adds one first
 * round to repeated later rounds. An empty set yields 0 s.
 */
#include "game/content/delivery_estimate.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "game/content/level_table.h"

namespace content {

const std::vector<ParkingPointPlan>& DeliveryEstimate::setOf(int level) const {
    return level >= 2 && level <= kLevelCount ? city_.cityWideSet : city_.levelOneSet;
}

float DeliveryEstimate::drive(int from, int to) const {
    const float metres = graph_.routeLength(from, to);
    // An unreachable leg costs a huge but finite time, so it wins each maximum and still adds up.
    // Otherwise 300 m takes 300 / 6 + 10 = 60 s.
    return metres < 0.f ? 1e6f : metres / kDriverSpeed + kLineUpSeconds;
}

float DeliveryEstimate::carrySeconds(int level) const {
    float worst = 0.f;
    for (const ParkingPointPlan& p : setOf(level))
        worst = std::max(worst, drive(graph_.bayNode(p.pickup), graph_.bayNode(p.destination)));
    return worst;
}

float DeliveryEstimate::firstRoundSeconds(int level) const {
    const LaneSite& spawn =
        city_.spawnPoints[static_cast<std::size_t>(std::clamp(level, 1, kLevelCount) - 1)];
    // Must be a real node, as it indexes nodes() next; the spawn lane has to lead to a junction of
    // the grid.
    const int ahead = graph_.nodeAhead(spawn);
    // Straight along the lane, without line-up time, because drive adds that for the pickup. If
    // the node ahead is itself the pickup, drive adds just those 10 s.
    const float toAhead =
        glm::length(graph_.nodes()[static_cast<std::size_t>(ahead)].lanePosition - city_.position(spawn)) /
        kDriverSpeed;
    float worst = 0.f;
    for (const ParkingPointPlan& p : setOf(level)) {
        const int pickup = graph_.bayNode(p.pickup);
        worst =
            std::max(worst, toAhead + drive(ahead, pickup) + drive(pickup, graph_.bayNode(p.destination)));
    }
    return worst;
}

float DeliveryEstimate::laterRoundSeconds(int level) const {
    float worst = 0.f;
    // The same parking point may come up twice running, so last and next also pair with
    // themselves.
    for (const ParkingPointPlan& last : setOf(level))
        for (const ParkingPointPlan& next : setOf(level)) {
            const int pickup = graph_.bayNode(next.pickup);
            worst = std::max(worst, drive(graph_.bayNode(last.destination), pickup) +
                                        drive(pickup, graph_.bayNode(next.destination)));
        }
    return worst;
}

float DeliveryEstimate::levelSeconds(int level, int deliveries) const {
    if (deliveries <= 0) return 0.f;
    return firstRoundSeconds(level) + static_cast<float>(deliveries - 1) * laterRoundSeconds(level);
}

}  // namespace content
