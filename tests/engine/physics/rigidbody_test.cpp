/*
 * Checks how a Rigidbody moves: gravity, the four force modes, frozen axes, direct transform
 * writes, drag and the record of applied forces. Each test builds a box with a body, runs a set
 * number of fixed steps and compares velocity or position with a hand calculation. Those numbers
 * imply a step of 0.02 s, so 50 steps make one second. Setters and addForce() act on the steps
 * that follow, so their order relative to steps() matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"

using engine::ForceMode;
using engine::Vec3;

namespace {

using RigidbodyTest = PhysicsFixture;

TEST_F(RigidbodyTest, FallsUnderGravityAndRestsOnTheGround) {
    ground();
    auto& crate = box("Crate", {0.f, 20.f, 0.f}, {1.f, 1.f, 1.f});
    auto& rb = body(crate);
    steps(50);
    EXPECT_NEAR(rb.velocity().y, -9.81f, 0.05f);
    // The factor 1.02 comes from stepping: velocity is updated before position, so after 50 steps
    // the fall is g * dt * dt * (1 + 2 + ... + 50) = 9.81 * 0.0004 * 1275, about 5.0, slightly
    // more than the exact 4.905.
    EXPECT_NEAR(crate.transform().position().y, 20.f - 0.5f * 9.81f * 1.02f, 0.15f);
    steps(150);
    // Falling 19.5 takes about 2 s, so by 4 s the crate has landed. Its centre rests half its
    // height above the ground.
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, ForceModes) {
    struct Case {
        ForceMode mode;
        Vec3 input;
        float expectedDv;  // along x after one step, mass 4
    };
    const float dt = engine::Time::kFixedStep;
    // With mass 4, Force gives 100 / 4 * 0.02 = 0.5 and Impulse gives 8 / 4 = 2. Acceleration and
    // VelocityChange leave the mass out, giving 10 * 0.02 = 0.2 and 3.
    const Case cases[] = {
        {ForceMode::Force, {100.f, 0.f, 0.f}, 100.f / 4.f * dt},
        {ForceMode::Acceleration, {10.f, 0.f, 0.f}, 10.f * dt},
        {ForceMode::Impulse, {8.f, 0.f, 0.f}, 2.f},
        {ForceMode::VelocityChange, {3.f, 0.f, 0.f}, 3.f},
    };
    for (const Case& c : cases) {
        auto& o = box("Probe", {0.f, 10.f, 0.f}, {1.f, 1.f, 1.f});
        auto& rb = body(o, 4.f);
        rb.setUseGravity(false);
        steps(1);
        rb.addForce(c.input, c.mode);
        steps(1);
        EXPECT_NEAR(rb.velocity().x, c.expectedDv, 1e-4f) << int(c.mode);
        steps(1);  // continuous forces last one step only
        EXPECT_NEAR(rb.velocity().x, c.expectedDv, 1e-4f) << int(c.mode);
        // The next probe is created at the same spot and would otherwise overlap this one.
        scene().destroy(o);
    }
}

TEST_F(RigidbodyTest, FrozenBodyDoesNotDriftWhateverPushesIt) {
    ground();
    auto& slab = box("Bus", {0.f, 3.f, 0.f}, {2.f, 1.f, 6.f});
    auto& rb = body(slab, 1000.f);
    rb.setVelocity({4.f, 1.f, 7.f});
    rb.setAngularVelocity({0.f, 1.f, 0.f});
    steps(5);
    rb.setConstraints(engine::FreezeAll);
    // Taken after the freeze, since the slab has already moved and turned during the first five
    // steps.
    const Vec3 p = slab.transform().position();
    const engine::Quat q = slab.transform().rotation();
    for (int i = 0; i < 200; ++i) {
        rb.addForce({5000.f, 0.f, 0.f});
        rb.addTorque({0.f, 3000.f, 0.f});
        // A velocity written while frozen must not carry the body away either.
        if (i == 100) rb.setVelocity({1.f, 1.f, 1.f});
        steps(1);
    }
    EXPECT_NEAR(glm::distance(slab.transform().position(), p), 0.f, 1e-5f);
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::fabs(glm::dot(slab.transform().rotation(), q)), 1.f, 1e-6f);
    EXPECT_NEAR(glm::length(rb.velocity()), 0.f, 1e-6f);

    // Released, it falls again.
    rb.setConstraints(engine::FreezeNone);
    steps(10);
    // Ten steps from rest fall about 9.81 * 0.0004 * 55 = 0.22, well past the 0.05 asked for.
    EXPECT_LT(slab.transform().position().y, p.y - 0.05f);
}

TEST_F(RigidbodyTest, SingleAxisFreezeKeepsHeightButNotTravel) {
    auto& o = box("Hover", {0.f, 5.f, 0.f}, {1.f, 1.f, 1.f});
    auto& rb = body(o);
    // Gravity stays on, so an unchanged height shows that the frozen axis holds against a steady
    // pull.
    rb.setConstraints(engine::FreezePositionY | engine::FreezeRotation);
    rb.setVelocity({2.f, 0.f, 0.f});
    steps(50);
    EXPECT_NEAR(o.transform().position().y, 5.f, 1e-5f);
    EXPECT_NEAR(o.transform().position().x, 2.f, 0.01f);
}

TEST_F(RigidbodyTest, TransformWritesMoveBodiesKinematicOrNot) {
    auto& falling = box("Falling", {0.f, 50.f, 0.f}, {1.f, 1.f, 1.f});
    auto& rb = body(falling);
    auto& held = box("Held", {5.f, 50.f, 0.f}, {1.f, 1.f, 1.f});
    auto& kin = body(held);
    kin.setKinematic(true);
    steps(20);
    const float vy = rb.velocity().y;
    falling.transform().setPosition({100.f, 10.f, 0.f});
    held.transform().setPosition({105.f, 10.f, 0.f});
    steps(1);
    EXPECT_NEAR(falling.transform().position().x, 100.f, 1e-4f);
    EXPECT_LT(falling.transform().position().y, 10.f);  // from the new place, still falling
    // Moving the body through its transform keeps its velocity: the next step only adds its usual
    // share of gravity.
    EXPECT_NEAR(rb.velocity().y, vy - 9.81f * engine::Time::kFixedStep, 0.01f);
    steps(20);
    EXPECT_EQ(held.transform().position(), Vec3(105.f, 10.f, 0.f));  // kinematic: no gravity
    // A kinematic body ignores forces as well, so its position is compared exactly.
    kin.addForce({1000.f, 0.f, 0.f});
    steps(5);
    EXPECT_EQ(held.transform().position(), Vec3(105.f, 10.f, 0.f));
}

TEST_F(RigidbodyTest, DragSlowsAndLastStepForceIsReported) {
    auto& o = box("Drift", {0.f, 5.f, 0.f}, {1.f, 1.f, 1.f});
    auto& rb = body(o, 2.f);
    rb.setUseGravity(false);
    rb.setDrag(1.f);
    rb.setVelocity({10.f, 0.f, 0.f});
    steps(50);
    // Each step divides the velocity by 1 + drag * dt, here 1.02, which leaves about 3.72 after 50
    // steps. Multiplying by 1 - drag * dt instead would give about 3.64 and miss the tolerance.
    const float expected = 10.f * std::pow(1.f / (1.f + engine::Time::kFixedStep), 50.f);
    EXPECT_NEAR(rb.velocity().x, expected, 0.05f);

    rb.addForce({0.f, 0.f, 30.f});
    rb.addForce({0.f, 0.f, 12.f});
    // Forces add up until a step uses them. That step moves the sum to lastStepForce() and clears
    // the pending one, so a step without new forces reports zero.
    EXPECT_EQ(rb.pendingForce(), Vec3(0.f, 0.f, 42.f));
    steps(1);
    EXPECT_EQ(rb.lastStepForce(), Vec3(0.f, 0.f, 42.f));
    EXPECT_EQ(rb.pendingForce(), Vec3(0.f));
    steps(1);
    EXPECT_EQ(rb.lastStepForce(), Vec3(0.f));
}

}  // namespace
