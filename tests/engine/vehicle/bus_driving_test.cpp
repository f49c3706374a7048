/*
 * Drives an assembled bus through the physics world and checks how it rests, accelerates, brakes,
 * steers, freezes and copes with a lost body. A test spawns the bus, lets it settle, sets an input
 * override and then runs whole fixed steps before reading the controller and the transform. An
 * override stays in force until the next one, so a later stretch of time continues with the same
 * pedals. Limits are ranges rather than exact values, leaving room to tune the handling.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/bus_assembly.h"
#include "engine/vehicle/bus_controller.h"
#include "engine/vehicle/driving_input.h"

using engine::Vec3;
using engine::Wheel;

namespace {

// A bus on a long flat road, driven headless at a fixed 50 steps per second.
class BusDriving : public ::testing::Test {
protected:
    BusDriving() : engine_(engine::Engine::Config{}) {
        engine_.log().setEcho(false);
        engine_.add(std::make_unique<engine::PhysicsWorld>());
        auto& road = scene().create("Road");
        // The box is 1 high with its centre at -0.5, so its surface is at y = 0. Along z it runs
        // from -200 to 1000, which leaves room for the long runs forward.
        road.transform().setPosition({0.f, -0.5f, 400.f});
        road.add<engine::BoxCollider>().setSize({400.f, 1.f, 1200.f});
    }
    engine::Scene& scene() { return engine_.scenes().active(); }

    // Must be called before input(), busTransform() or drive(), which use the object stored here.
    // The start height of 0.3 used by the tests lets the bus drop onto its wheels, hence the
    // settling time after it.
    engine::BusController& spawn(const Vec3& at) {
        busObject_ = &scene().create("Bus");
        busObject_->transform().setPosition(at);
        auto& bus = engine::assembleBus(*busObject_, engine::VehicleSettings{});
        return bus;
    }
    engine::DrivingInput& input() { return *busObject_->get<engine::DrivingInput>(); }
    engine::Transform& busTransform() { return busObject_->transform(); }
    void seconds(float s) {
        // Rounds instead of truncating, because the division may land just under a whole number: 2
        // s must be 100 steps, not 99. Passing the step length itself runs exactly one.
        const int n = int(std::lround(s / engine::Time::kFixedStep));
        for (int i = 0; i < n; ++i) engine_.runFrame(engine::Time::kFixedStep);
    }
    void drive(float throttle, float steer = 0.f, float brake = 0.f) {
        // The last value is the handbrake. A negative throttle drives backwards.
        input().setOverride({throttle, steer, brake, false});
    }

    engine::Engine engine_;
    // Points into the scene, which owns the object.
    engine::SceneObject* busObject_ = nullptr;
};

TEST_F(BusDriving, RestsOnFourWheelsAndNoneInTheAir) {
    auto& bus = spawn({0.f, 0.3f, 0.f});
    seconds(2.f);
    for (int w = 0; w < engine::kWheelCount; ++w) EXPECT_TRUE(bus.grounded(Wheel(w))) << w;
    EXPECT_EQ(bus.wheelsOnGround(), 4);
    EXPECT_NEAR(busTransform().position().y, 0.f, 0.12f);
    EXPECT_LT(bus.speedKmh(), 0.1f);
    // The sign checks below fix the axes: left is negative x and the front is positive z.
    const engine::WheelPose fl = bus.wheelPose(Wheel::FrontLeft);
    EXPECT_NEAR(fl.position.y, 0.5f, 0.12f);  // wheel centre one radius above the road
    EXPECT_LT(fl.position.x, 0.f);
    EXPECT_GT(fl.position.z, 0.f);

    // A bay's trigger volume under the wheels does not hold the bus up.
    auto& bay = scene().create("Bay");
    // The volume fills the space from the road up to 0.3. If it were solid, the wheels would stand
    // on it and lift the bus beyond the tolerance of 0.12.
    bay.transform().setPosition({0.f, 0.15f, 0.f});
    auto& bayBox = bay.add<engine::BoxCollider>();
    bayBox.setSize({4.f, 0.3f, 14.f});
    bayBox.setTrigger(true);
    seconds(1.f);
    EXPECT_EQ(bus.wheelsOnGround(), 4);
    EXPECT_NEAR(busTransform().position().y, 0.f, 0.12f);

    // Lifted high above the road, no wheel reaches anything.
    busTransform().setPosition({0.f, 40.f, 0.f});
    // Short enough that the bus is still falling: half a second of ordinary gravity is only about
    // 1.2 m of the 40.
    seconds(0.5f);
    EXPECT_EQ(bus.wheelsOnGround(), 0);
    for (int w = 0; w < engine::kWheelCount; ++w) EXPECT_FALSE(bus.wheelPose(Wheel(w)).grounded);
}

TEST_F(BusDriving, FullThrottleReachesTopSpeedAndBrakesStopItShort) {
    auto& bus = spawn({0.f, 0.3f, 0.f});
    seconds(1.f);
    const float startZ = busTransform().position().z;
    drive(1.f);
    seconds(3.f);
    const float after3 = bus.speedKmh();
    seconds(7.f);
    const float top = bus.speedKmh();
    std::printf("speed after 3 s: %.1f km/h, after 10 s: %.1f km/h\n", after3, top);
    EXPECT_GT(after3, 15.f);  // it gets going
    EXPECT_LT(after3, 40.f);  // gently
    EXPECT_GE(top, 55.f);
    EXPECT_LE(top, 62.f);
    EXPECT_GT(bus.forwardSpeed(), 0.f);
    EXPECT_GT(busTransform().position().z - startZ, 80.f);  // forward is +z
    EXPECT_NEAR(busTransform().position().x, 0.f, 0.5f);    // straight
    seconds(5.f);
    EXPECT_LE(bus.speedKmh(), 62.f);  // holds the limit

    const float brakeZ = busTransform().position().z;
    const float brakeSpeed = bus.speedKmh();
    drive(0.f, 0.f, 1.f);
    // Negative means not stopped yet, which also keeps the loop below going.
    float stoppedAfter = -1.f;
    // Steps one at a time to catch the moment of stopping, for at most 500 steps or 10 s. The step
    // has already run when the speed is read, so i = 99 means 2 s.
    for (int i = 0; i < 500 && stoppedAfter < 0.f; ++i) {
        seconds(engine::Time::kFixedStep);
        if (bus.speedKmh() < 0.2f) stoppedAfter = float(i + 1) * engine::Time::kFixedStep;
    }
    const float distance = busTransform().position().z - brakeZ;
    std::printf("braking from %.1f km/h: stopped after %.2f s in %.1f m\n", brakeSpeed, stoppedAfter,
                distance);
    // Without a stop, the distance would only be how far the bus got in the time allowed.
    ASSERT_GT(stoppedAfter, 0.f);
    EXPECT_LT(distance, 35.f);
    EXPECT_GT(distance, 12.f);  // firm, not a wall
    EXPECT_GT(busTransform().up().y, 0.99f);
    for (int w = 0; w < engine::kWheelCount; ++w) EXPECT_TRUE(bus.grounded(Wheel(w))) << w;

    // Off the pedals it stays put instead of creeping.
    drive(0.f);
    const Vec3 parked = busTransform().position();
    seconds(3.f);
    EXPECT_LT(glm::distance(busTransform().position(), parked), 0.05f);
}

TEST_F(BusDriving, TurnsRightWithoutTippingAndReversesSlowly) {
    auto& bus = spawn({0.f, 0.3f, 0.f});
    seconds(1.f);
    drive(1.f);
    while (bus.speedKmh() < 40.f) seconds(engine::Time::kFixedStep);
    drive(0.4f, 1.f);  // full right lock at 40 km/h
    float lowestUp = 1.f;
    // Watches the lean through 4 s of turning, not just at the end. The up vector's y is the
    // cosine of the tilt, so 0.97 allows about 14 degrees.
    for (int i = 0; i < 200; ++i) {
        seconds(engine::Time::kFixedStep);
        lowestUp = std::min(lowestUp, busTransform().up().y);
    }
    EXPECT_GT(lowestUp, 0.97f);                   // leans a little, never tips
    EXPECT_GT(busTransform().position().x, 5.f);  // went to the right
    EXPECT_EQ(bus.wheelsOnGround(), 4);
    EXPECT_LT(bus.steerDegrees(), 35.f);  // the lock was cut by speed
    EXPECT_GT(bus.wheelPose(Wheel::FrontRight).steerDegrees, 5.f);

    // Brings the bus to rest first, so the six seconds of reverse are not spent shedding forward
    // speed.
    drive(0.f, 0.f, 1.f);
    seconds(6.f);
    drive(-1.f);
    seconds(6.f);
    EXPECT_LT(bus.forwardSpeed(), -1.f);
    EXPECT_LE(bus.speedKmh(), 16.f);
}

TEST_F(BusDriving, FrozenBusHoldsStillUnderFullThrottle) {
    auto& bus = spawn({0.f, 0.3f, 0.f});
    seconds(1.f);
    drive(1.f, 0.5f);
    seconds(4.f);
    ASSERT_GT(bus.speedKmh(), 20.f);
    auto* rb = busObject_->get<engine::Rigidbody>();
    rb->setConstraints(engine::FreezeAll);
    const Vec3 p = busTransform().position();
    const engine::Quat q = busTransform().rotation();
    seconds(3.f);
    EXPECT_LT(glm::distance(busTransform().position(), p), 1e-4f);
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::fabs(glm::dot(busTransform().rotation(), q)), 1.f, 1e-6f);
    EXPECT_LT(bus.speedKmh(), 1e-3f);

    rb->setConstraints(engine::FreezeNone);
    // No new input is given: the throttle set before the freeze is still held and moves the bus
    // again.
    seconds(2.f);
    EXPECT_GT(glm::distance(busTransform().position(), p), 1.f);  // released, it drives on
}

TEST_F(BusDriving, BrakingFromCitySpeedStopsStraightOnTheLine) {
    auto& bus = spawn({0.f, 0.3f, 0.f});
    // Turned away from the axes, so the checks must measure along and across the bus's own heading
    // rather than x and z.
    busTransform().setEulerAngles({0.f, 30.f, 0.f});
    seconds(1.f);
    drive(1.f);
    while (bus.speedKmh() < 20.f) seconds(engine::Time::kFixedStep);
    drive(0.f);  // coast a moment, then brake gently
    seconds(1.f);
    const float heading = busTransform().eulerAngles().y;
    const Vec3 from = busTransform().position();
    // Taken before braking, so that a bus that swerves is measured against the line it was on.
    const Vec3 dir = busTransform().forward();
    drive(0.f, 0.f, 0.4f);
    seconds(5.f);
    EXPECT_LT(bus.speedKmh(), 0.05f);
    // Compares headings as angles, so crossing from 359 to 0 degrees counts as 1 degree and not
    // 359.
    EXPECT_NEAR(engine::deltaAngle(heading, busTransform().eulerAngles().y), 0.f, 0.3f);
    const Vec3 moved = busTransform().position() - from;
    // Subtracting the part of the movement that lies along the heading leaves only the sideways
    // part.
    EXPECT_LT(glm::length(moved - glm::dot(moved, dir) * dir), 0.1f);  // no sideways creep
    EXPECT_LT(glm::dot(moved, dir), 12.f);
}

TEST_F(BusDriving, HandbrakeLocksTheRearWheelsAndMissingBodyIsReportedOnce) {
    auto& bus = spawn({0.f, 0.3f, 0.f});
    seconds(1.f);
    drive(1.f);
    while (bus.speedKmh() < 30.f) seconds(engine::Time::kFixedStep);
    input().setOverride({0.f, 0.f, 0.f, true});
    // Gives the handbrake time to stop the rear wheels before their angle is noted.
    seconds(0.2f);
    const float rearSpin = bus.wheelPose(Wheel::RearLeft).spinDegrees;
    const float frontSpin = bus.wheelPose(Wheel::FrontLeft).spinDegrees;
    seconds(0.2f);
    // An exact comparison is meant: a locked wheel does not turn at all, while the front ones keep
    // rolling with the bus.
    EXPECT_EQ(bus.wheelPose(Wheel::RearLeft).spinDegrees, rearSpin);  // locked
    EXPECT_GT(std::fabs(engine::deltaAngle(frontSpin, bus.wheelPose(Wheel::FrontLeft).spinDegrees)),
              10.f);  // rolling
    seconds(5.f);
    EXPECT_LT(bus.speedKmh(), 0.5f);

    // The body taken away under a running controller: no wheels, no crash; a new body drives again.
    scene().destroy(*busObject_->get<engine::Rigidbody>());
    seconds(0.2f);
    EXPECT_EQ(bus.wheelsOnGround(), 0);
    // About ten steps ran without a body, but the message appears once and does not flood the log.
    EXPECT_EQ(engine_.log().count("Bus: missing Rigidbody of the bus"), 1u);
    // The controller was not rebuilt: it finds the new body by itself and has all four wheels on
    // the road within a second.
    auto& rb = busObject_->add<engine::Rigidbody>();
    rb.setMass(12000.f);
    seconds(1.f);
    EXPECT_EQ(bus.wheelsOnGround(), 4);

    auto& lone = scene().create("Lone");
    // A controller added alone, without the assembly. The message starts with the object's name,
    // so the earlier one for the bus does not count towards this check.
    lone.add<engine::BusController>();
    seconds(0.5f);
    EXPECT_EQ(engine_.log().count("Lone: missing Rigidbody of the bus"), 1u);
}

}  // namespace
