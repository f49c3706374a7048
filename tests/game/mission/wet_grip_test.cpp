/*
 * Measures what applyWetGrip() does to a bus, once by driving and once by reading its settings.
 * stoppingDistance() builds a road and a bus in an engine of its own, speeds up, brakes and
 * returns the metres covered, and the first test compares a dry and a wet run. The second test
 * checks the scaled numbers directly, along with the refusal when the bus has no HandleTyreGrip.
 */
#include "game/mission/wet_grip.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/bus_assembly.h"
#include "engine/vehicle/bus_controller.h"
#include "engine/vehicle/driving_input.h"
#include "game/mission/handle_tyre_grip.h"

namespace {

// Metres a bus with the grip assist needs to stop from `kmh` at full brake on a flat road,
// its grip and brakes kept at `share`.
float stoppingDistance(float share, float kmh) {
    // A fresh engine for each call, so the dry run leaves nothing behind that could colour the wet
    // one.
    engine::Engine engine(engine::Engine::Config{});
    engine.log().setEcho(false);
    engine.add(std::make_unique<engine::PhysicsWorld>());
    engine::Scene& scene = engine.scenes().active();
    auto& road = scene.create("Road");
    // The slab is 1 m thick and centred at -0.5, which puts its surface at y = 0. It reaches from
    // z = -1000 to 1000, leaving the bus 1900 m ahead.
    road.transform().setPosition({0.f, -0.5f, 0.f});
    road.add<engine::BoxCollider>().setSize({40.f, 1.f, 2000.f});
    auto& bus = scene.create("Bus");
    bus.transform().setPosition({0.f, 0.2f, -900.f});
    engine::BusController& controller = engine::assembleBus(bus, engine::VehicleSettings{});
    bus.add<HandleTyreGrip>();
    bus.get<engine::DrivingInput>()->setEnabled(false);  // driven by commands
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(engine::Time::kFixedStep);
    };
    // The bus starts 0.2 m up and needs these steps to settle on its wheels.
    frames(30);
    EXPECT_TRUE(applyWetGrip(bus, share));
    controller.setCommand({1.f, 0.f, 0.f, false});
    // The limit of 3000 steps keeps a bus that can't reach the speed from hanging the test; the
    // check below then reports it.
    for (int i = 0; i < 3000 && controller.speedKmh() < kmh; ++i) frames(1);
    EXPECT_GE(controller.speedKmh(), kmh);
    const engine::Vec3 from = bus.transform().position();
    controller.setCommand({0.f, 0.f, 1.f, false});
    // Stops at 1 km/h because a simulated body may creep for a long time before it reads exactly
    // zero.
    for (int i = 0; i < 3000 && controller.speedKmh() > 1.f; ++i) frames(1);
    return glm::distance(bus.transform().position(), from);
}

TEST(WetGrip, ABusOnAWetRoadTakesLongerToStop) {
    const float dry = stoppingDistance(1.f, 40.f);
    // With friction alone, distance grows as 1 / share: 1 / 0.8 = 1.25, which lies between the 1.1
    // and 1.6 allowed below.
    const float wet = stoppingDistance(0.8f, 40.f);
    RecordProperty("dry_metres", std::to_string(dry));
    RecordProperty("wet_metres", std::to_string(wet));
    // Guards the ratio: two runs that hardly moved could satisfy it by chance.
    EXPECT_GT(dry, 5.f);
    EXPECT_GT(wet, dry * 1.1f);
    EXPECT_LT(wet, dry * 1.6f);  // longer, not out of reach of a driver who brakes in time
}

TEST(WetGrip, LowersTyresBrakesAndTheGripAssistByTheShare) {
    engine::Engine engine(engine::Engine::Config{});
    engine.log().setEcho(false);
    engine.add(std::make_unique<engine::PhysicsWorld>());
    auto& bus = engine.scenes().active().create("Bus");
    engine::BusController& controller = engine::assembleBus(bus, engine::VehicleSettings{});
    auto& assist = bus.add<HandleTyreGrip>();
    // A copy, so it keeps the dry values while the controller's own settings change.
    const engine::VehicleSettings dry = controller.settings();
    ASSERT_TRUE(applyWetGrip(bus, 1.f));
    EXPECT_EQ(controller.settings().brakeForce, dry.brakeForce);
    EXPECT_EQ(assist.tireGrip, 100.f);
    ASSERT_TRUE(applyWetGrip(bus, 0.75f));
    // Measured against the dry copy: a share of 0.75 turns a grip of 100 into 75.
    EXPECT_FLOAT_EQ(controller.settings().brakeForce, dry.brakeForce * 0.75f);
    EXPECT_FLOAT_EQ(controller.settings().frictionSlip, dry.frictionSlip * 0.75f);
    EXPECT_FLOAT_EQ(assist.tireGrip, 75.f);
    // Without its grip assist the bus is left alone and the caller told.
    auto& bare = engine.scenes().active().create("Bare");
    engine::BusController& other = engine::assembleBus(bare, engine::VehicleSettings{});
    EXPECT_FALSE(applyWetGrip(bare, 0.75f));
    // Both buses are assembled from default settings, so the first one's dry value serves for this
    // one too.
    EXPECT_EQ(other.settings().brakeForce, dry.brakeForce);
}

}  // namespace
