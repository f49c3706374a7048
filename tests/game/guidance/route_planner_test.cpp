#include "game/guidance/route_planner.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/content/city_layout.h"
#include "game/content/road_graph.h"

namespace {

// From every level's spawn point to every bay of the city: a route exists, it never turns back
// on itself (a bus cannot make a U-turn in a street), and it ends at the bay.
TEST(RoutePlanner, PlansARouteFromEverySpawnToEveryBayWithoutTurningBack) {
    const guidance::RoutePlanner planner;
    const content::CityLayout& city = content::cityLayout();
    const content::RoadGraph graph = content::RoadGraph::build(city);
    // Starts: every spawn point, and just past every bay (the bay is then behind: the way back
    // is round the block, where turning back in the street would be shorter).
    std::vector<std::pair<engine::Vec3, engine::Vec3>> starts;
    for (const content::LaneSite& spawn : city.spawnPoints)
        starts.push_back({city.position(spawn), city.direction(spawn)});
    for (const auto& node : graph.nodes())
        if (node.bay)
            starts.push_back(
                {node.lanePosition + city.direction(node.site) * 12.f, city.direction(node.site)});
    int routes = 0;
    for (const auto& [from, forward] : starts) {
        for (std::size_t n = 0; n < graph.nodes().size(); ++n) {
            if (!graph.nodes()[n].bay) continue;
            const auto points = planner.planTo(from, forward, static_cast<int>(n), 0.f);
            ASSERT_GE(points.size(), 2u) << "no route to bay node " << n;
            EXPECT_LT(glm::distance(points.back(), graph.nodes()[n].lanePosition), 1.f);
            // Directions of travel along the route, each with the distance at which it starts.
            std::vector<std::pair<float, glm::vec2>> dirs{
                {0.f, glm::normalize(glm::vec2(forward.x, forward.z))}};
            float along = 0.f;
            for (std::size_t i = 1; i < points.size(); ++i) {
                const glm::vec2 step(points[i].x - points[i - 1].x, points[i].z - points[i - 1].z);
                if (glm::length(step) < 0.2f) continue;
                dirs.push_back({along, glm::normalize(step)});
                along += glm::length(step);
            }
            // Within any 20 m the route never faces back the way it came.
            for (std::size_t i = 0; i < dirs.size(); ++i)
                for (std::size_t j = i + 1; j < dirs.size() && dirs[j].first - dirs[i].first < 20.f; ++j)
                    ASSERT_GT(glm::dot(dirs[i].second, dirs[j].second), -0.5f)
                        << "turns back " << dirs[j].first << " m after " << from.x << "," << from.z
                        << " on the way to node " << n;
            ++routes;
        }
    }
    EXPECT_GT(routes, 20 * 20);
}

// The last stretch runs straight along the bay and stops with the detector over its centre.
TEST(RoutePlanner, ComesInAlongTheBayAndStopsWithTheDetectorOverIt) {
    const guidance::RoutePlanner planner;
    const content::CityLayout& city = content::cityLayout();
    const content::RoadGraph& graph = planner.graph();
    const content::LaneSite& spawn = city.spawnPoints.front();
    const float detectorAhead = 3.f;
    int checked = 0;
    for (const auto& node : graph.nodes()) {
        if (!node.bay) continue;
        const engine::Vec3 bayFwd = city.direction(node.site);
        const guidance::Route route = planner.toBay(city.position(spawn), city.direction(spawn),
                                                    node.lanePosition, bayFwd, detectorAhead, 9.f);
        ASSERT_FALSE(route.empty());
        const glm::vec2 bay(node.lanePosition.x, node.lanePosition.z), f(bayFwd.x, bayFwd.z);
        EXPECT_LT(glm::distance(route.stand, bay - glm::normalize(f) * detectorAhead), 0.01f);
        EXPECT_FLOAT_EQ(route.overrun, guidance::RoutePlanner::kOverrun);
        // The last three points lie on the bay's line: approach, stand, overrun.
        const std::size_t n = route.points.size();
        for (std::size_t i = n - 3; i + 1 < n; ++i)
            EXPECT_GT(glm::dot(glm::normalize(route.points[i + 1] - route.points[i]), glm::normalize(f)),
                      0.999f);
        ++checked;
    }
    EXPECT_GT(checked, 20);
}

}  // namespace
