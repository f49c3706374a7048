/*
 * Runs the content checks over the shipped city and levels, then over damaged copies to see that
 * each fault is reported by name, and tests the road graph those checks rely on. A graph is built
 * from a layout and stays separate from it, so a test that alters a layout has to do so before
 * RoadGraph::build. The level tests combine the layout, the graph and the tables of times and
 * targets. Routes are lists of node indices, which the tests turn into positions through nodes().
 */
#include "game/content/content_check.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/content/city_layout.h"
#include "game/content/delivery_estimate.h"
#include "game/content/level_table.h"
#include "game/content/road_graph.h"

namespace {

using content::CityLayout;
using content::ContentCheck;
using content::RoadGraph;

// An empty list gives an empty string, so comparing with "" both tests for no faults and prints
// every fault when the comparison fails.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

TEST(ContentCheck, TheCityAndItsLevelsPass) {
    const CityLayout& city = content::cityLayout();
    const RoadGraph graph = RoadGraph::build(city);
    EXPECT_EQ(city.spawnPoints.size(), 20u);
    EXPECT_GE(city.levelOneSet.size(), 3u);
    EXPECT_GE(city.cityWideSet.size(), 10u);
    EXPECT_EQ(joined(ContentCheck::checkCity(city, graph)), "");
    EXPECT_EQ(
        joined(ContentCheck::checkLevels(city, graph, content::kMissionTimes, content::kMissionAchivement)),
        "");
}

TEST(ContentCheck, FindsSpawnPointsOffTheRoadAndLevelsTooShort) {
    CityLayout city = content::cityLayout();
    // The layout is a copy, so the shared city stays intact. Index 4 is level 5, and removing the
    // last point leaves 19 without shifting it, which lets one run report both faults.
    city.spawnPoints[4] = {{0, 0}, {2, 2}, 0.5f};  // not between neighbouring junctions
    city.spawnPoints.pop_back();
    const RoadGraph graph = RoadGraph::build(city);
    const std::string faults = joined(ContentCheck::checkCity(city, graph));
    EXPECT_NE(faults.find("spawn points: 19 instead of 20"), std::string::npos) << faults;
    EXPECT_NE(faults.find("spawn point of level 5"), std::string::npos) << faults;

    auto times = content::kMissionTimes;
    // Index 9 is level 10; the table is copied by value, so the other tests keep the real times.
    times[9] = 200;  // three deliveries across the city cannot fit
    const std::string levels =
        joined(ContentCheck::checkLevels(city, graph, times, content::kMissionAchivement));
    EXPECT_NE(levels.find("level 10: needs"), std::string::npos) << levels;
}

TEST(ContentCheck, FindsABayOffTheRoad) {
    CityLayout city = content::cityLayout();
    // The two junctions are two blocks apart, so no single road section joins them. The message
    // counts parking points from 0, unlike levels, which count from 1.
    city.cityWideSet[3].destination = {{1, 1}, {3, 1}, 0.5f};
    const std::string faults = joined(ContentCheck::checkCity(city, RoadGraph::build(city)));
    EXPECT_NE(faults.find("city-wide set parking point 3"), std::string::npos) << faults;
}

TEST(ContentCheck, LevelsRiseInTargetAndShrinkInSpareTime) {
    const CityLayout& city = content::cityLayout();
    const RoadGraph graph = RoadGraph::build(city);
    const content::DeliveryEstimate estimate(city, graph);
    // Spare time is a share of the allowed time and cannot exceed 1, so level 1 passes the
    // comparison with a level before it.
    float lastSpare = 1.f;
    for (int level = 1; level <= 20; ++level) {
        const auto k = static_cast<std::size_t>(level - 1);
        if (level > 1) {
            EXPECT_GE(content::kMissionAchivement[k], content::kMissionAchivement[k - 1]) << level;
        }
        // The target in cash is first turned into a number of deliveries, and the estimate gives
        // the seconds these take.
        const float need =
            estimate.levelSeconds(level, ContentCheck::deliveriesFor(content::kMissionAchivement[k]));
        // For example, a need of 150 s in a limit of 200 s gives 1 - 150/200 = 0.25, the least
        // that is accepted.
        const float spare = 1.f - need / static_cast<float>(content::kMissionTimes[k]);
        EXPECT_GE(spare, 0.25f) << level;
        EXPECT_LE(spare, lastSpare + 0.02f) << level;  // never markedly easier than the level before
        lastSpare = spare;
    }
    EXPECT_EQ(content::kMissionAchivement.back(), 500);
}

TEST(RoadGraph, DrivesOnTheRightAlongTheShortestRoute) {
    const CityLayout& city = content::cityLayout();
    const RoadGraph graph = RoadGraph::build(city);
    // The point lies slightly off the junction, so nearestNode has to find the closest node rather
    // than match a position exactly.
    const int a = graph.nearestNode(city.junctionPosition({0, 0}) + engine::Vec3(2.f, 0.f, 1.f));
    const int b = graph.nearestNode(city.junctionPosition({2, 1}));
    ASSERT_GE(a, 0);
    EXPECT_FALSE(graph.nodes()[static_cast<std::size_t>(a)].bay);
    EXPECT_EQ(graph.nodes()[static_cast<std::size_t>(a)].junction, (content::Junction{0, 0}));
    // From {0,0} to {2,1} is two blocks one way and one the other, three in all.
    EXPECT_NEAR(graph.routeLength(a, b), 3.f * CityLayout::kBlock, 1e-3f);
    const std::vector<int> route = graph.shortestRoute(a, b);
    // Three blocks need at least four nodes; the bound is open upwards because bays are nodes too
    // and may lie on the way.
    ASSERT_GE(route.size(), 4u);
    EXPECT_EQ(route.front(), a);
    EXPECT_EQ(route.back(), b);
    // Every lane point lies to the right of its edge's direction of travel.
    const auto points = graph.laneWaypoints(route);
    // Edge k owns the points 2k and 2k+1, its start and end in the lane, so four nodes give three
    // edges and six points.
    ASSERT_EQ(points.size(), 2 * (route.size() - 1));
    for (std::size_t k = 0; k + 1 < route.size(); ++k) {
        const engine::Vec3 from = graph.nodes()[static_cast<std::size_t>(route[k])].position;
        const engine::Vec3 to = graph.nodes()[static_cast<std::size_t>(route[k + 1])].position;
        const engine::Vec3 right = content::rightOf(glm::normalize(to - from));
        // The offset from the edge's start is projected on the right-hand direction. A positive
        // kLaneOffset means the right lane; driving on the left would give a negative value.
        EXPECT_NEAR(glm::dot(points[2 * k] - from, right), CityLayout::kLaneOffset, 1e-3f);
        EXPECT_GT(glm::dot(points[2 * k + 1] - points[2 * k], to - from), 0.f);  // forward along it
        if (k > 0) {
            EXPECT_GE(glm::dot(points[2 * k] - points[2 * k - 1], to - from), 0.f);  // never back
        }
    }
    // An unknown node gives an empty route and a negative length, so callers have to test for
    // these before using the result.
    EXPECT_TRUE(graph.shortestRoute(a, 9999).empty());
    EXPECT_LT(graph.routeLength(a, -1), 0.f);
}

TEST(RoadGraph, EveryBayIsANodeReachedInItsOwnLane) {
    const CityLayout& city = content::cityLayout();
    const RoadGraph graph = RoadGraph::build(city);
    for (const auto* set : {&city.levelOneSet, &city.cityWideSet})
        for (const auto& plan : *set)
            for (const auto& site : {plan.pickup, plan.destination}) {
                const int node = graph.bayNode(site);
                ASSERT_GE(node, 0);
                const auto& n = graph.nodes()[static_cast<std::size_t>(node)];
                // A node has two positions: lanePosition, which must match the bay itself, and
                // position, from which the edge directions below are taken.
                EXPECT_LT(glm::distance(n.lanePosition, city.position(site)), 1e-3f);
                // Arrivals at the bay come along its own lane, from the junction behind it.
                for (const auto& e : graph.edges()) {
                    if (e.to != node) continue;
                    const engine::Vec3 from = graph.nodes()[static_cast<std::size_t>(e.from)].position;
                    // The dot product of two unit vectors is the cosine of the angle between them,
                    // so 0.99 allows about 8 degrees.
                    EXPECT_GT(glm::dot(glm::normalize(n.position - from), city.direction(site)), 0.99f);
                }
                EXPECT_TRUE(city.onRoad(n.lanePosition));
            }
    // The spawn of level 1 is a block from each of its pickups.
    const int ahead = graph.nodeAhead(city.spawnPoints[0]);
    // The length is measured from the node that nodeAhead gives for the spawn, not from the spawn
    // point itself.
    for (const auto& plan : city.levelOneSet)
        EXPECT_LE(graph.routeLength(ahead, graph.bayNode(plan.pickup)), 100.f);
}

}  // namespace
