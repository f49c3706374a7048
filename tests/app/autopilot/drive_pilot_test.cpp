#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "app/autopilot/drive_pilot.h"
#include "engine/core/engine.h"
#include "game/content/city_layout.h"
#include "game/content/road_graph.h"

namespace {

// From every level's spawn point to every bay of the city: a route exists, it never turns back
// on itself (a bus cannot make a U-turn in a street), and it ends at the bay.
TEST(DrivePilot, PlansARouteFromEverySpawnToEveryBayWithoutTurningBack) {
    engine::Engine engine{engine::Engine::Config{}};
    engine.log().setEcho(false);
    app::DrivePilot pilot(engine);
    const content::CityLayout& city = content::cityLayout();
    const content::RoadGraph graph = content::RoadGraph::build(city);
    int routes = 0;
    for (const content::LaneSite& spawn : city.spawnPoints) {
        const engine::Vec3 from = city.position(spawn);
        const engine::Vec3 forward = city.direction(spawn);
        for (std::size_t n = 0; n < graph.nodes().size(); ++n) {
            if (!graph.nodes()[n].bay) continue;
            const auto points = pilot.planTo(from, forward, static_cast<int>(n));
            ASSERT_GE(points.size(), 2u) << "no route to bay node " << n;
            EXPECT_LT(glm::distance(points.back(), graph.nodes()[n].lanePosition), 1.f);
            glm::vec2 heading(forward.x, forward.z);
            for (std::size_t i = 1; i < points.size(); ++i) {
                const glm::vec2 step(points[i].x - points[i - 1].x, points[i].z - points[i - 1].z);
                if (glm::length(step) < 0.5f) continue;
                const glm::vec2 dir = glm::normalize(step);
                ASSERT_GT(glm::dot(dir, glm::normalize(heading)), -0.2f) << "turns back at point " << i;
                heading = dir;
            }
            ++routes;
        }
    }
    EXPECT_GT(routes, 20 * 20);
}

}  // namespace
