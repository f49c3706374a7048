/*
 * Turns the city tables into a list of readable faults, so an empty list means they passed.
 * checkCity tests each parking-point set on its own, then tests the spawn points against the set
 * their level draws from. checkLevels compares worst-case times from DeliveryEstimate with the
 * level clocks and the passenger clock. Faults are collected rather than stopping at the first, so
 * one run can report several. The graph must have been built from the same city, because bays are
 * looked up in it by their site.
 */
#include "game/content/content_check.h"

#include <cstdio>
#include <string>

#include "game/content/delivery_estimate.h"

namespace content {

namespace {

std::string describe(const LaneSite& s) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%d,%d)->(%d,%d) at %.2f", s.from.i, s.from.j, s.to.i, s.to.j,
                  static_cast<double>(s.fraction));
    return buf;
}

void checkSet(const CityLayout& city, const RoadGraph& graph, const std::vector<ParkingPointPlan>& set,
              const char* name, std::vector<std::string>& faults) {
    if (set.empty()) faults.push_back(std::string(name) + ": no parking points");
    std::vector<int> bays;
    for (std::size_t p = 0; p < set.size(); ++p)
        for (const LaneSite& s : {set[p].pickup, set[p].destination}) {
            // Built before the tests because up to three faults of one bay share it.
            const std::string where =
                std::string(name) + " parking point " + std::to_string(p) + " bay " + describe(s);
            if (!city.adjacent(s.from, s.to)) faults.push_back(where + ": not on a road between neighbours");
            if (!city.onRoad(city.position(s))) faults.push_back(where + ": not on a road");
            const int node = graph.bayNode(s);
            if (node < 0) faults.push_back(where + ": not in the road graph");
            // A missing bay is stored as -1 and skipped in the pair loop below, so it isn't
            // reported again as unreachable from its neighbours.
            bays.push_back(node);
        }
    // Both directions of a pair are tested, since lanes are one-way edges. A bay paired with
    // itself passes: its route is the single node.
    for (int from : bays)
        for (int to : bays)
            if (from >= 0 && to >= 0 && graph.shortestRoute(from, to).empty())
                faults.push_back(std::string(name) + ": bay node " + std::to_string(to) +
                                 " unreachable from bay node " + std::to_string(from));
}

}  // namespace

std::vector<std::string> ContentCheck::checkCity(const CityLayout& city, const RoadGraph& graph) {
    std::vector<std::string> faults;
    if (city.spawnPoints.size() != kLevelCount)
        faults.push_back("spawn points: " + std::to_string(city.spawnPoints.size()) + " instead of " +
                         std::to_string(kLevelCount));
    checkSet(city, graph, city.levelOneSet, "level 1 set", faults);
    checkSet(city, graph, city.cityWideSet, "city-wide set", faults);
    for (std::size_t k = 0; k < city.spawnPoints.size(); ++k) {
        const LaneSite& s = city.spawnPoints[k];
        const std::string where = "spawn point of level " + std::to_string(k + 1) + " " + describe(s);
        if (!city.adjacent(s.from, s.to) || !city.onRoad(city.position(s))) {
            faults.push_back(where + ": not on a road");
            // A site off the road has no meaningful node ahead, so its reachability is not tested.
            continue;
        }
        const int ahead = graph.nodeAhead(s);
        // Must pick the same set as DeliveryEstimate::setOf, where index 0 is level 1.
        const auto& set = k == 0 ? city.levelOneSet : city.cityWideSet;
        for (const ParkingPointPlan& p : set)
            for (const LaneSite& bay : {p.pickup, p.destination})
                if (graph.shortestRoute(ahead, graph.bayNode(bay)).empty())
                    faults.push_back(where + ": bay " + describe(bay) + " unreachable");
    }
    return faults;
}

std::vector<std::string> ContentCheck::checkLevels(const CityLayout& city, const RoadGraph& graph,
                                                   const std::array<int, kLevelCount>& times,
                                                   const std::array<int, kLevelCount>& targets) {
    std::vector<std::string> faults;
    // The estimate indexes spawnPoints by level, so that table needs an entry for each level.
    const DeliveryEstimate estimate(city, graph);
    for (int level = 1; level <= kLevelCount; ++level) {
        const int time = times[static_cast<std::size_t>(level - 1)];
        const int target = targets[static_cast<std::size_t>(level - 1)];
        // A target of 250 gives (250 + 99) / 100 = 3 deliveries. A target of zero gives no
        // deliveries and needs 0 s, which is why it has its own fault below.
        const float need = estimate.levelSeconds(level, deliveriesFor(target));
        const std::string where = "level " + std::to_string(level);
        if (target <= 0) faults.push_back(where + ": no earnings target");
        // With 1225 s on the clock, the need may be at most 0.75 * 1225 = 918.75 s.
        if (need > (1.f - kSpareShare) * static_cast<float>(time))
            faults.push_back(where + ": needs " + std::to_string(static_cast<int>(need)) + " s of its " +
                             std::to_string(time) + " s");
        // The limit is 0.75 * 120 = 90 s. Less 10 s of lining up, that leaves 80 s at 6 m/s, or
        // 480 m from pickup to destination.
        if (estimate.carrySeconds(level) > (1.f - kSpareShare) * kPassengerSeconds)
            faults.push_back(where + ": a delivery takes longer than the passenger clock allows");
    }
    return faults;
}

}  // namespace content
