/*
 * Drives the path follower in a closed loop with a simple vehicle model: the follower's command
 * moves the model, and the new state goes into the next command. One test checks accuracy, arrival
 * and pace over three routes, the other the command given when no path is set.
 */
#include "app/autopilot/path_follower.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

namespace {

// A kinematic bicycle standing in for the bus: enough to show the follower stays on its path.
struct Bicycle {
    app::VehicleState s;
    float wheelBase = 5.5f, maxSteer = 35.f * 3.14159265f / 180.f;
    void step(const app::DriveCommand& c, float dt) {
        // The brake acts only while the vehicle rolls, and the speed is cut off at zero below, so
        // braking cannot drive it backwards.
        float accel = 2.2f * c.throttle - 6.f * c.brake * (s.speed > 0 ? 1.f : 0.f) - 0.05f * s.speed;
        s.speed = std::max(0.f, s.speed + accel * dt);
        s.heading += s.speed / wheelBase * std::tan(c.steer * maxSteer) * dt;
        // Heading 0 points along +y and grows towards +x, hence sine for x and cosine for y.
        s.position += glm::vec2(std::sin(s.heading), std::cos(s.heading)) * s.speed * dt;
    }
};

float distanceToPolyline(glm::vec2 p, const std::vector<glm::vec2>& pts) {
    float best = 1e9f;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        const glm::vec2 ab = pts[i + 1] - pts[i];
        // Divides by the segment's squared length, so neighbouring points must differ.
        const float t = std::clamp(glm::dot(p - pts[i], ab) / glm::dot(ab, ab), 0.f, 1.f);
        best = std::min(best, glm::distance(p, pts[i] + ab * t));
    }
    return best;
}

TEST(PathFollower, DrivesARouteWithTurnsAndStopsLinedUpAtItsEnd) {
    struct Case {
        const char* name;
        std::vector<glm::vec2> path;
    };
    const std::vector<Case> cases = {
        {"straight", {{0, 0}, {0, 120}}},
        {"right turn", {{0, 0}, {0, 80}, {40, 80}}},
        {"left then right", {{0, 0}, {0, 60}, {-50, 60}, {-50, 110}}},
    };
    for (const auto& c : cases) {
        app::PathFollower follower;
        follower.setPath(c.path);
        Bicycle bike;
        float worst = 0.f, top = 0.f;
        int frames = 0;
        // Gives up after 7200 frames, two minutes of driving, so a follower that never arrives
        // fails the assertion below instead of hanging.
        for (; frames < 60 * 120 && !follower.arrived(); ++frames) {
            bike.step(follower.update(bike.s), 1.f / 60);
            worst = std::max(worst, distanceToPolyline(bike.s.position, c.path));
            top = std::max(top, bike.s.speed);
        }
        ASSERT_TRUE(follower.arrived()) << c.name;
        const glm::vec2 lastDir = glm::normalize(c.path.back() - c.path[c.path.size() - 2]);
        // Arguments in the order x, y to match the model's heading: the right turn ends along (1,
        // 0), which gives 90 degrees.
        const float heading = std::atan2(lastDir.x, lastDir.y);
        // The remainder folds the difference into half a turn either way, so 359 degrees counts as
        // 1.
        float err =
            std::fabs(std::remainder(bike.s.heading - heading, 2.f * 3.14159265f)) * 180.f / 3.14159265f;
        EXPECT_LT(err, 5.f) << c.name;  // lined up as a bay needs
        EXPECT_LT(glm::distance(bike.s.position, c.path.back()), 1.5f) << c.name;
        EXPECT_LT(worst, 3.f) << c.name;  // stays in its lane through the corners
        EXPECT_GT(top, 8.f) << c.name;    // and does not crawl
    }
}

TEST(PathFollower, WithoutAPathItBrakes) {
    app::PathFollower follower;
    const auto cmd = follower.update({});
    EXPECT_EQ(cmd.throttle, 0.f);
    EXPECT_EQ(cmd.brake, 1.f);
}

}  // namespace
