/*
 * Checks curve geometry directly, and followers by advancing an engine in fixed steps and
 * comparing positions, facing or log entries with hand-worked values. The fixture's engine holds
 * the scene in which the tests create their paths and objects, so the references they keep are
 * good only while it lives. Followers carry their progress from one call of the time helper to the
 * next, so later expectations in a test build on earlier ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/spline/spline_follower.h"
#include "engine/spline/spline_path.h"

using engine::SplineFollower;
using engine::Vec3;

namespace {

class SplineTest : public ::testing::Test {
protected:
    SplineTest() : engine_(engine::Engine::Config{}) {
        engine_.log().setEcho(false);
        world_ = &engine_.add(std::make_unique<engine::PhysicsWorld>());
    }
    engine::Scene& scene() { return engine_.scenes().active(); }
    engine::SplinePath& path(std::vector<Vec3> points, engine::SceneObject* parent = nullptr) {
        auto& o = scene().create("Path", parent);
        auto& p = o.add<engine::SplinePath>();
        p.setPoints(std::move(points));
        return p;
    }
    // Game-time seconds at 50 frames per second: one physics step per frame.
    void seconds(float s) {
        // Rounds to the nearest whole step, so a quotient just under a whole number loses no
        // frame: 1 s at 0.02 s per step gives 50 frames even if the division came to 49.99.
        const int n = int(std::lround(s / engine::Time::kFixedStep));
        for (int i = 0; i < n; ++i) engine_.runFrame(engine::Time::kFixedStep);
    }
    engine::Engine engine_;
    engine::PhysicsWorld* world_;
};

TEST_F(SplineTest, CurvePassesThroughItsPointsAndMeasuresItsLength) {
    auto& straight = path({{0, 0, 0}, {0, 0, 4}, {0, 0, 10}});
    EXPECT_NEAR(straight.length(), 10.f, 1e-3f);
    EXPECT_NEAR(glm::distance(straight.pointAt(4.f), Vec3(0, 0, 4)), 0.f, 1e-3f);
    EXPECT_NEAR(glm::distance(straight.pointAt(-3.f), Vec3(0, 0, 0)), 0.f, 1e-5f);  // clamped
    EXPECT_NEAR(glm::distance(straight.pointAt(99.f), Vec3(0, 0, 10)), 0.f, 1e-5f);

    auto& bend = path({{0, 0, 0}, {0, 0, 5}, {5, 0, 5}});
    EXPECT_GT(bend.length(), 7.07f);  // longer than the chord, about the polyline's 10
    EXPECT_LT(bend.length(), 11.f);
    // Samples every 0.01 units, so some sample lies within about 0.005 of the corner along the
    // curve, which makes the 0.01 limit below reachable.
    float atCorner = 0.f, bestGap = 1e9f;
    for (float d = 0.f; d <= bend.length(); d += 0.01f) {
        const float gap = glm::distance(bend.pointAt(d), Vec3(0, 0, 5));
        if (gap < bestGap) bestGap = gap, atCorner = d;
    }
    EXPECT_LT(bestGap, 0.01f);  // the curve goes through the middle point
    // The tangent at the middle point should lie between the incoming +z and the outgoing +x; 0.95
    // allows about 18 degrees off that diagonal.
    EXPECT_GT(glm::dot(bend.directionAt(atCorner), glm::normalize(Vec3(1, 0, 1))), 0.95f);
}

TEST_F(SplineTest, OnceStopsAtTheEndAndPingPongComesBack) {
    auto& p = path({{0, 0, 0}, {0, 0, 4}});
    auto& walker = scene().create("Walker");
    auto& f = walker.add<SplineFollower>();
    f.setPath(&p);
    seconds(1.f);
    EXPECT_NEAR(walker.transform().position().z, 1.f, 0.03f);  // 1 unit per second from the start
    // Six units of travel in all on a 4-unit path: the follower must stop at the end, not
    // overshoot.
    seconds(5.f);
    EXPECT_NEAR(walker.transform().position().z, 4.f, 1e-4f);
    EXPECT_TRUE(f.finished());
    seconds(2.f);
    EXPECT_NEAR(walker.transform().position().z, 4.f, 1e-4f);  // stays at the end

    // Switched to ping-pong at the end, it walks back the way it came, facing back.
    f.wrap = SplineFollower::Wrap::PingPong;
    seconds(1.f);
    EXPECT_FALSE(f.goingForward());
    EXPECT_NEAR(walker.transform().position().z, 3.f, 0.03f);
    EXPECT_LT(walker.transform().forward().z, -0.99f);
    // Three units are left from z = 3, so this ends right at the start of the path, where the
    // direction turns.
    seconds(3.f);
    EXPECT_NEAR(walker.transform().position().z, 0.f, 0.03f);
    seconds(1.f);  // and out again
    EXPECT_TRUE(f.goingForward());
    EXPECT_NEAR(walker.transform().position().z, 1.f, 0.05f);
    EXPECT_GT(walker.transform().forward().z, 0.99f);
}

TEST_F(SplineTest, TurnsOnlyAboutTheChosenAxes) {
    auto& ramp = path({{0, 0, 0}, {10, 10, 0}});  // up and along +x
    auto& walker = scene().create("Walker");
    auto& f = walker.add<SplineFollower>();
    // The y axis stays free, so the ramp's direction gives a yaw of 90 degrees while its 45-degree
    // climb is dropped; a pitched walker would have up().y near 0.707.
    f.rotateX = false;
    f.rotateZ = false;
    f.setPath(&ramp);
    seconds(2.f);
    EXPECT_NEAR(walker.transform().eulerAngles().y, 90.f, 0.5f);  // faces +x
    EXPECT_GT(walker.transform().up().y, 0.999f);                 // but does not pitch up the ramp

    auto& climber = scene().create("Climber");
    auto& g = climber.add<SplineFollower>();
    g.setPath(&ramp);
    seconds(1.f);
    EXPECT_NEAR(glm::dot(climber.transform().forward(), glm::normalize(Vec3(1, 1, 0))), 1.f, 1e-3f);
}

TEST_F(SplineTest, FollowsInThePhysicsStepThroughTheBodyAndMovesWithThePath) {
    auto& bus = scene().create("Bus");
    auto& p = path({{2, 0, -3}, {2, 0, 3}}, &bus);
    auto& passenger = scene().create("Passenger");
    auto& box = passenger.add<engine::BoxCollider>();
    box.setSize({0.5f, 1.8f, 0.5f});
    auto& rb = passenger.add<engine::Rigidbody>();  // dynamic, as the passengers are
    box.setEnabled(false);
    auto& f = passenger.add<SplineFollower>();
    f.updateMode = SplineFollower::UpdateMode::PhysicsStep;
    f.moveThroughRigidbody = true;
    f.rotateX = f.rotateZ = false;
    f.setPath(&p);
    // From z = -3 at 1 unit per second, two seconds lead to z = -1.
    seconds(2.f);
    EXPECT_NEAR(passenger.transform().position().z, -1.f, 0.05f);
    EXPECT_NEAR(passenger.transform().position().y, 0.f, 0.01f);  // carried, not falling
    EXPECT_TRUE(rb.inWorld());

    bus.transform().setPosition({100.f, 0.f, 0.f});  // the path belongs to the bus
    // x is 100 from the bus plus 2 from the path's local points, while z goes on from -1 to 0:
    // moving the bus does not reset the distance travelled.
    seconds(1.f);
    EXPECT_NEAR(passenger.transform().position().x, 102.f, 1e-3f);
    EXPECT_NEAR(passenger.transform().position().z, 0.f, 0.05f);

    // No frame updates in physics mode: with the time scale at zero nothing moves.
    engine_.time().timeScale = 0.f;
    const Vec3 held = passenger.transform().position();
    for (int i = 0; i < 10; ++i) engine_.runFrame(engine::Time::kFixedStep);
    EXPECT_EQ(passenger.transform().position(), held);
}

TEST_F(SplineTest, DestroyedOrDisabledFollowerLetsGo) {
    auto& p = path({{0, 0, 0}, {0, 0, 10}});
    auto& a = scene().create("A");
    auto& fa = a.add<SplineFollower>();
    fa.setPath(&p);
    auto& b = scene().create("B");
    auto& fb = b.add<SplineFollower>();
    fb.setPath(&p);
    seconds(1.f);
    scene().destroy(fa);
    fb.setEnabled(false);
    EXPECT_EQ(a.get<SplineFollower>(), nullptr);
    // Taken before any further frame, so the exact comparisons below catch even one more step by
    // either follower.
    const Vec3 pa = a.transform().position(), pb = b.transform().position();
    seconds(2.f);
    EXPECT_EQ(a.transform().position(), pa);
    EXPECT_EQ(b.transform().position(), pb);
    EXPECT_EQ(a.components().size(), 0u);  // freed at the end of the frame
    fb.setEnabled(true);
    seconds(1.f);
    // pb.z is about 1, so the 10-unit path leaves room to go on; asking for 0.9 of the expected 1
    // unit tolerates almost five lost steps of 0.02.
    EXPECT_GT(b.transform().position().z, pb.z + 0.9f);
}

TEST_F(SplineTest, MissingPathIsReportedOnce) {
    auto& walker = scene().create("Walker");
    walker.add<SplineFollower>();
    // Fifty frames without a path: a message per frame would give a count near 50 instead of 1.
    seconds(1.f);
    EXPECT_EQ(engine_.log().count("path of the spline follower"), 1u);
    EXPECT_EQ(walker.transform().position(), Vec3(0.f));
}

}  // namespace
