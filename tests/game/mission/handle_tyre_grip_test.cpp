/*
 * Checks the forces that HandleTyreGrip puts on a bus: sideways grip, downforce that grows with
 * speed, and an extra pull after a spell in the air. The fixture builds a road and a bus and lets
 * it settle; the tests then set velocity, position or air time, run whole physics steps and read
 * the force back from the rigidbody. lastStepForce() leaves out gravity and the wheels' support,
 * so a standing bus reads almost zero.
 */
#include "game/mission/handle_tyre_grip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/bus_assembly.h"
#include "engine/vehicle/bus_controller.h"

using engine::Vec3;

// Kept outside the unnamed namespace, because a friend declaration in another file could not name
// it there. setAir writes both values, so a step can start from a chosen air time without a real
// fall.
struct HandleTyreGripProbe {
    static void setAir(HandleTyreGrip& g, float airTime, int tires) {
        g.airTime = airTime;
        g.tiresOnGround = tires;
    }
    static float airTime(const HandleTyreGrip& g) { return g.airTime; }
    static int tires(const HandleTyreGrip& g) { return g.tiresOnGround; }
    static float xVel(const HandleTyreGrip& g) { return g.xVel; }
};

namespace {

// A bus with the grip assist on a flat road; one physics step per frame.
class TyreGrip : public ::testing::Test {
protected:
    TyreGrip() : engine_(engine::Engine::Config{}) {
        engine_.log().setEcho(false);
        engine_.add(std::make_unique<engine::PhysicsWorld>());
        auto& road = scene().create("Road");
        road.transform().setPosition({0.f, -0.5f, 0.f});
        road.add<engine::BoxCollider>().setSize({400.f, 1.f, 400.f});
        bus_ = &scene().create("Bus");
        bus_->transform().setPosition({0.f, 0.2f, 0.f});
        engine::assembleBus(*bus_, engine::VehicleSettings{});
        grip_ = &bus_->add<HandleTyreGrip>();
        frames(60);  // settle on the road
    }
    engine::Scene& scene() { return engine_.scenes().active(); }
    engine::Rigidbody& rb() { return *bus_->get<engine::Rigidbody>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_.runFrame(engine::Time::kFixedStep);
    }
    engine::Engine engine_;
    // Neither pointer owns anything: bus and component belong to the scene inside engine_ and are
    // valid only while it lives.
    engine::SceneObject* bus_ = nullptr;
    HandleTyreGrip* grip_ = nullptr;
};

TEST_F(TyreGrip, StandingStillGetsNoForce) {
    ASSERT_EQ(HandleTyreGripProbe::tires(*grip_), 4);
    EXPECT_LT(glm::length(rb().lastStepForce()), 1.f);
}

// The 30 degree yaw keeps the bus's right off the world axes, so a force worked out along world X
// would miss the figure.
TEST_F(TyreGrip, SlidingRightAtTwoMetresASecondIs560TowardsTheLeft) {
    rb().setConstraints(engine::FreezeRotation);  // keep the frame still for an exact figure
    bus_->transform().setEulerAngles({0.f, 30.f, 0.f});
    frames(1);
    const Vec3 right = bus_->transform().right();
    rb().setVelocity(right * 2.f);
    frames(1);
    EXPECT_NEAR(HandleTyreGripProbe::xVel(*grip_), 2.f, 1e-4f);
    EXPECT_NEAR(grip_->zVel, 0.f, 1e-4f);
    const Vec3 f = rb().lastStepForce();
    EXPECT_NEAR(glm::dot(f, -right), 560.f, 0.05f);
    EXPECT_NEAR(glm::length(f - glm::dot(f, right) * right), 0.f, 0.05f);  // nothing else: no forward speed
}

// Both directions give -10 * 55000 * 0.02 = -11000: the size of the speed counts, not its sign.
TEST_F(TyreGrip, DownforceGrowsWithForwardOrBackwardSpeed) {
    rb().setConstraints(engine::FreezeRotation);
    for (float speed : {10.f, -10.f}) {
        rb().setVelocity(bus_->transform().forward() * speed);
        frames(1);
        EXPECT_NEAR(grip_->zVel, speed, 1e-3f);
        EXPECT_NEAR(rb().lastStepForce().y, -10.f * 55000.f * 0.02f, 1.f) << speed;
    }
}

TEST_F(TyreGrip, AirTimeExactlyPointThreeAddsNothing) {
    bus_->transform().setPosition({0.f, 200.f, 0.f});
    frames(2);
    ASSERT_EQ(HandleTyreGripProbe::tires(*grip_), 0);
    rb().setConstraints(engine::FreezeRotation);
    // At 10 m/s the three cases expect -11000, 0 and -235440 (twice the weight of 117720). Both
    // comparisons with 0.3 are strict, so the exact value falls between them.
    struct Case {
        float airTime;
        float expectedY;  // of the force of the next step, bus moving forward at 10 m/s
    };
    const float weight = 12000.f * 9.81f;
    const Case cases[] = {
        {0.29f, -10.f * 55000.f * 0.02f},  // still the road forces
        {0.3f, 0.f},                       // neither
        {0.31f, -2.f * weight},            // the extra pull down
    };
    for (const Case& c : cases) {
        rb().setVelocity(bus_->transform().forward() * 10.f);
        // Set again for each case, since the step before has moved the air time on.
        HandleTyreGripProbe::setAir(*grip_, c.airTime, 0);
        frames(1);
        EXPECT_NEAR(rb().lastStepForce().y, c.expectedY, 1.f) << c.airTime;
    }
}

// Sixteen steps bring the air time to about 0.32 s, yet the last of them still shows no pull: a
// step picks its force before adding its own time.
TEST_F(TyreGrip, LeavingTheGroundKeepsRoadForcesThenFallsAtThreeG) {
    bus_->transform().setPosition({0.f, 300.f, 0.f});
    frames(1);
    int roadSteps = 0;
    float lastAir = 0.f;
    for (int i = 0; i < 15; ++i) {
        frames(1);
        if (rb().lastStepForce().y > -1e5f) ++roadSteps;  // not the pull of twice the weight
        lastAir = HandleTyreGripProbe::airTime(*grip_);
    }
    EXPECT_EQ(roadSteps, 15);
    EXPECT_NEAR(lastAir, 0.32f, 0.011f);
    const float v0 = rb().velocity().y;
    frames(10);
    // Gravity gives one g and the extra force of twice the weight gives two more, hence three.
    const float accel = (rb().velocity().y - v0) / (10 * engine::Time::kFixedStep);
    EXPECT_NEAR(accel, -3.f * 9.81f, 0.2f);
    EXPECT_EQ(rb().lastStepForce().y, -2.f * 12000.f * 9.81f);
}

// Ten steps without a controller must log the message once, not ten times.
TEST_F(TyreGrip, MissingControllerStopsTheStepWithOneLine) {
    auto& lone = scene().create("Lone");
    lone.add<HandleTyreGrip>();
    frames(10);
    EXPECT_EQ(engine_.log().count("BusController of the bus"), 1u);
}

}  // namespace
