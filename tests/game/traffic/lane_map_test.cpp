// The lanes of the city as cars see them.
#include "game/traffic/lane_map.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/content/city_layout.h"
#include "game/content/road_graph.h"

namespace {

using traffic::LaneMap;

TEST(LaneMap, EveryLaneOfTheCityLeadsOnAndHasAnOtherLane) {
    const auto graph = content::RoadGraph::build(content::cityLayout());
    const LaneMap map = LaneMap::fromRoadGraph(graph);
    // Each edge of the road graph becomes exactly one lane, so a two-way street needs two edges.
    ASSERT_EQ(map.lanes().size(), graph.edges().size());
    for (std::size_t l = 0; l < map.lanes().size(); ++l) {
        const LaneMap::Lane& lane = map.lane(static_cast<int>(l));
        SCOPED_TRACE(l);
        // A lane goes on either straight into one next lane or through the turns of a junction;
        // one of the two is enough.
        EXPECT_TRUE(lane.next >= 0 || !lane.turns.empty()) << "a lane that leads nowhere";
        EXPECT_GE(lane.reverse, 0) << "no lane the other way to pull round in";
        for (int t : lane.turns) {
            const LaneMap::Turn& turn = map.turn(t);
            // A turn's curve has to begin where its lane ends and finish where the target lane
            // starts, or a car would jump when changing between them.
            EXPECT_LT(glm::length(turn.points.front() - lane.end), 1e-3f);
            EXPECT_LT(glm::length(turn.points.back() - map.lane(turn.to).start), 1e-3f);
            EXPECT_NE(map.lane(turn.to).dir, -lane.dir) << "a U-turn";
        }
    }
}

TEST(LaneMap, LightsStandOnTheBusyCrossroadsOnly) {
    const LaneMap map = LaneMap::fromRoadGraph(content::RoadGraph::build(content::cityLayout()));
    int lights = 0;
    for (const LaneMap::Junction& j : map.junctions()) {
        if (!j.lights) continue;
        ++lights;
        // Counts the lanes that arrive, one for each arm.
        EXPECT_EQ(j.in.size(), 4u) << "lights on a junction with fewer than four arms";
    }
    // The avenues cross each other and the side streets at five crossroads.
    EXPECT_EQ(lights, 5);
}

}  // namespace
