#pragma once
#include <array>
#include <string>
#include <vector>

#include "game/content/city_layout.h"
#include "game/content/level_table.h"
#include "game/content/road_graph.h"

namespace content {

// Checks of the designer's tables, run when the driving scene is built and by the tests.
// Each returns one line per fault found (empty: all good).
class ContentCheck {
public:
    // Seconds a passenger has at most; a delivery must fit in it with a quarter to spare.
    static constexpr float kPassengerSeconds = 120.f;
    static constexpr float kSpareShare = 0.25f;

    // Every spawn point on a road, every bay on a road and reachable from the level's spawn
    // point and from every other bay of its set.
    static std::vector<std::string> checkCity(const CityLayout& city, const RoadGraph& graph);
    // Every level completable in the worst case with a quarter of its clock to spare, and
    // every delivery within the passenger clock likewise.
    static std::vector<std::string> checkLevels(const CityLayout& city, const RoadGraph& graph,
                                                const std::array<int, kLevelCount>& times,
                                                const std::array<int, kLevelCount>& targets);
    // Deliveries of 100 each that reach a target.
    static int deliveriesFor(int target) { return target <= 0 ? 0 : (target + 99) / 100; }
};

}  // namespace content
