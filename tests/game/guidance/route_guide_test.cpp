// The guidance in the real driving scene: the way to the bay on the map, under it and on the
// road, planned again when the bus leaves it.
#include "game/guidance/route_guide.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mini_map.h"
#include "engine/ui/text.h"
#include "game/mission/game_manager.h"
#include "game/scenes/scene_list.h"
#include "game/shell/keys.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

struct RouteGuideTest : ::testing::Test {
    testsupport::GameFixture game;

    void start(int level = 2, int bus = 1) {
        game.store().set(keys::Level, level);
        game.store().set(keys::Vehicle, bus);
        scenes::registerAll(game.engine().scenes());
        game.load("Game Play", 3, {});
        game.frames(2);
    }
    RouteGuide& guide() { return *game.scene().findBehaviour<RouteGuide>(); }
    SceneObject& bus() { return *GameManager::instance->Vehicle.get(); }
    glm::vec2 busAt() { return {bus().transform().position().x, bus().transform().position().z}; }
    // Puts the bus at rest at a ground point, heading along a direction.
    void place(glm::vec2 at, glm::vec2 dir) {
        auto* body = bus().get<engine::Rigidbody>();
        body->setVelocity(Vec3(0.f));
        body->setAngularVelocity(Vec3(0.f));
        bus().transform().setPositionAndRotation(
            {at.x, 0.1f, at.y}, engine::lookRotation(glm::normalize(Vec3(dir.x, 0.f, dir.y))));
    }
    // The place and direction `metres` along a polyline.
    static std::pair<glm::vec2, glm::vec2> along(const std::vector<glm::vec2>& points, float metres) {
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const float len = glm::distance(points[i], points[i + 1]);
            const glm::vec2 d = (points[i + 1] - points[i]) / len;
            if (metres <= len) return {points[i] + d * metres, d};
            metres -= len;
        }
        return {points.back(), glm::normalize(points.back() - points[points.size() - 2])};
    }
    int logged(const std::string& text) {
        int n = 0;
        for (const auto& line : game.engine().log().lines()) n += line.text.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(RouteGuideTest, ShowsTheWayToTheBayOnTheMapAndInMetres) {
    start();
    const RouteGuide& g = guide();
    ASSERT_FALSE(g.route().empty());
    EXPECT_EQ(g.replans(), 1);
    EXPECT_LT(glm::distance(g.route().points.front(), busAt()), 1.f);
    const float length = guidance::lengthOf(g.route().points) - g.route().overrun;
    EXPECT_NEAR(g.remaining(), length, 2.f);
    // The map's line runs from the bus to the stand; the text says how far that is.
    const auto& line = g.map->route;
    ASSERT_GE(line.size(), 2u);
    EXPECT_LT(glm::distance(line.front(), busAt()), 2.f);
    EXPECT_LT(glm::distance(line.back(), g.route().stand), 0.01f);
    const int metres = static_cast<int>(std::lround(g.remaining()));
    EXPECT_EQ(g.distanceText->text(), std::to_string(metres >= 100 ? (metres + 5) / 10 * 10 : metres) + " m");
    EXPECT_TRUE(g.distanceText->object().activeInHierarchy());
}

TEST_F(RouteGuideTest, AWrongTurnPlansAgainFromWhereTheBusIs) {
    start();
    RouteGuide& g = guide();
    const glm::vec2 stand = g.route().stand;
    // Take a lane of the graph far from the planned way: the bus "turned" into another street.
    const auto& planned = g.route().points;
    const content::RoadGraph graph = content::RoadGraph::build(content::cityLayout());
    glm::vec2 elsewhere(0.f), heading(0.f);
    for (const auto& e : graph.edges()) {
        const glm::vec2 a(e.laneStart.x, e.laneStart.z), b(e.laneEnd.x, e.laneEnd.z);
        const glm::vec2 mid = 0.5f * (a + b);
        if (glm::distance(a, b) > 30.f && guidance::locate(planned, mid).offset > 40.f) {
            elsewhere = mid;
            heading = glm::normalize(b - a);
            break;
        }
    }
    ASSERT_NE(heading, glm::vec2(0.f));
    place(elsewhere, heading);
    game.frames(2);
    EXPECT_EQ(g.replans(), 2);
    EXPECT_EQ(logged("guidance: off the route"), 1);
    EXPECT_LT(glm::distance(g.route().points.front(), elsewhere), 1.5f);
    EXPECT_LT(glm::distance(g.route().stand, stand), 0.01f);  // the same bay
    EXPECT_LT(guidance::locate(g.route().points, busAt()).offset, 1.5f);
    // On the new route it stays: no further planning while the bus sits on it.
    game.frames(30);
    EXPECT_EQ(g.replans(), 2);
}

TEST_F(RouteGuideTest, DrivingAgainstTheRoutePlansAgainOnlyAfterAMoment) {
    start();
    RouteGuide& g = guide();
    const auto [at, dir] = along(g.route().points, 40.f);
    place(at, -dir);  // turned round in the street
    game.frames(1);
    auto* body = bus().get<engine::Rigidbody>();
    auto roll = [&](float s) {
        for (int i = 0; i < static_cast<int>(s * 60.f); ++i) {
            body->setVelocity(bus().transform().forward() * 4.f);
            game.frames(1);
        }
    };
    roll(1.f);
    EXPECT_EQ(g.replans(), 1);  // a brief roll back is not leaving the route
    roll(1.f);
    EXPECT_EQ(g.replans(), 2);
    // The new way starts in the direction the bus now faces.
    const glm::vec2 first = glm::normalize(g.route().points[1] - g.route().points[0]);
    const Vec3 f = bus().transform().forward();
    EXPECT_GT(glm::dot(first, glm::normalize(glm::vec2(f.x, f.z))), 0.5f);
}

TEST_F(RouteGuideTest, ChevronsLieOnTheRouteAndFadeOutBeforeTheBay) {
    start();
    RouteGuide& g = guide();
    const float standAlong = guidance::lengthOf(g.route().points) - g.route().overrun;
    const auto [at, dir] = along(g.route().points, standAlong - 30.f);
    place(at, dir);
    game.frames(1);
    ASSERT_TRUE(g.chevrons->activeSelf());
    int shown = 0;
    float faintest = 1.f, strongest = 0.f;
    for (engine::Transform* c : g.chevrons->transform().children()) {
        if (!c->object().activeSelf()) continue;
        ++shown;
        const glm::vec2 p(c->position().x, c->position().z);
        EXPECT_LT(guidance::locate(g.route().points, p).offset, 0.05f);
        // None in the last metres before the stand, and fainter the nearer it is.
        const float toStand = glm::distance(p, g.route().stand);
        EXPECT_GT(toStand, RouteGuide::kFadeEnd - 0.01f);
        const float alpha = c->object().get<engine::MeshRenderer>()->color.a;
        faintest = std::min(faintest, alpha);
        strongest = std::max(strongest, alpha);
    }
    EXPECT_GE(shown, 2);
    EXPECT_LT(faintest, strongest);

    game.store().set(keys::RouteChevrons, 0);
    game.frames(1);
    EXPECT_FALSE(g.chevrons->activeSelf());
    EXPECT_FALSE(g.map->route.empty());  // the map keeps the way
}

}  // namespace
