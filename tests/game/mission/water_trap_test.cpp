/*
 * Drives a bus off a quay in a test scene and follows the water trap from Armed to Offer, then
 * back to Armed after a rewind or on to a lost game. Tests start with load(), and most then call
 * driveIntoTheWater(), which returns once the offer is up. expectCaught() and expectArmed() check
 * the two opposite states of the same objects: offer panel, driving controls, chase camera and
 * water collider. The remaining tests hold the countdown, drop something other than the bus, or
 * let the rewind key go early.
 */
#include "game/mission/water_trap.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/vehicle/bus_controller.h"
#include "engine/vehicle/vehicle_camera.h"
#include "failure_scene.h"
#include "game/mission/hood_script.h"
#include "game/mission/time_body.h"
#include "game/shell/keys.h"

namespace {

class Waterfront : public FailureScene {
protected:
    // Full throttle from the spawn point until the bus is in the water.
    void driveIntoTheWater() {
        // Waits on the trap's own state instead of a fixed time, so a change in the bus's
        // acceleration does not upset the tests.
        drive(1.f);
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
        // next checks still run. It also requires the helper to return void.
        ASSERT_TRUE(runUntil([&] { return trap->state() == WaterTrap::State::Offer; }, 20.f))
            << "the bus never reached the water; it stands at z = " << bus->transform().position().z;
        // With the throttle left on, a rewound bus would head for the quay again while the test is
        // still checking it.
        drive(0.f);
    }
    void expectCaught() {
        EXPECT_TRUE(offer->activeSelf());
        EXPECT_FLOAT_EQ(controls->alpha, 0.f);
        EXPECT_FALSE(controls->blocksRaycasts);
        EXPECT_FALSE(chase->enabled());
        EXPECT_FALSE(waterCollider->enabled());
        // The bus drives towards larger z, so a position beyond kQuayZ means it has left the land.
        EXPECT_GT(bus->transform().position().z, kQuayZ);
    }
    // Undoes expectCaught() item by item. Something the trap switches off when it catches the bus
    // belongs in both helpers, or a missed restore goes unnoticed.
    void expectArmed() {
        EXPECT_EQ(trap->state(), WaterTrap::State::Armed);
        EXPECT_FALSE(offer->activeSelf());
        EXPECT_FLOAT_EQ(controls->alpha, 1.f);
        EXPECT_TRUE(controls->blocksRaycasts);
        EXPECT_TRUE(chase->enabled());
        EXPECT_TRUE(waterCollider->enabled());
    }
    engine::BusController& controller() { return *bus->get<engine::BusController>(); }
};

TEST_F(Waterfront, DriveOffTheQuayRewindAndDriveOn) {
    load();
    driveIntoTheWater();
    expectCaught();
    EXPECT_LT(offerFill->fillAmount(), 0.01f);  // the countdown has just begun

    run(1.f);
    EXPECT_NEAR(offerFill->fillAmount(), 1.f / trap->offerTime, 0.02f);  // the countdown fills
    // Read just before the click with no frame in between, so the value after the rewind's first
    // second can be compared exactly.
    const float filled = offerFill->fillAmount();
    rewindControl->invokeClick();
    // No frame runs after the click, so the rewind has to start inside the click itself.
    ASSERT_TRUE(rewinder->isRewinding);
    run(1.f);
    EXPECT_FLOAT_EQ(offerFill->fillAmount(), filled);  // held while the rewind runs
    EXPECT_TRUE(offer->activeSelf());

    ASSERT_TRUE(runUntil([&] { return !rewinder->isRewinding; }, 10.f));
    // The trap gets one more frame to see that the rewind is over before its state is checked.
    engine.runFrame(kFrame);
    expectArmed();
    EXPECT_FLOAT_EQ(offerFill->fillAmount(), 0.f);
    EXPECT_FALSE(hud->gameOver);
    // Back on the road, before the quay.
    const engine::Vec3 back = bus->transform().position();
    EXPECT_LT(back.z, kQuayZ - 5.f);
    EXPECT_NEAR(back.y, 0.f, 0.5f);

    // Drives on: reverses away from the quay on its wheels.
    drive(-1.f);
    run(4.f);
    EXPECT_EQ(controller().wheelsOnGround(), 4);
    EXPECT_LT(bus->transform().position().z, back.z - 3.f);
    EXPECT_NEAR(bus->transform().position().y, 0.f, 0.5f);
    EXPECT_FALSE(inResultScene());

    // A second fall is caught the same way; this time nobody rewinds.
    driveIntoTheWater();
    expectCaught();
    ASSERT_TRUE(runUntil([&] { return inResultScene(); }, trap->offerTime + 1.f));
    EXPECT_EQ(outcome(), keys::kCrash);
}

TEST_F(Waterfront, CountdownWithoutRewindEndsAsCrash) {
    load();
    // A sum other than zero, so that the zero read at the end shows the crash took the earnings
    // away.
    engine.store().set(keys::Earning, 250);
    driveIntoTheWater();
    const double fell = engine.time().time;
    ASSERT_TRUE(runUntil([&] { return hud->gameOver; }, trap->offerTime + 1.f));
    // Allows two frames of 1/60 s, since both the fall and the end are noticed only on frame
    // boundaries.
    EXPECT_NEAR(engine.time().time - fell, trap->offerTime, 2.0 / 60.0);
    EXPECT_FLOAT_EQ(offerFill->fillAmount(), 1.f);
    EXPECT_FALSE(offer->activeSelf());
    // gameOver is set first; the outcome and the reason are read one frame later.
    engine.runFrame(kFrame);
    EXPECT_EQ(outcome(), keys::kCrash);
    EXPECT_EQ(engine.store().get(keys::FailReason), "Water");
    EXPECT_EQ(engine.store().get(keys::Earning), 0);
}

TEST_F(Waterfront, HeldHudHoldsTheCountdown) {
    load();
    driveIntoTheWater();
    hud->isPause = true;
    // Longer than the whole countdown: if the pause did not hold it, the game would be over by
    // now.
    run(trap->offerTime + 1.f);
    EXPECT_EQ(trap->state(), WaterTrap::State::Offer);
    EXPECT_FALSE(hud->gameOver);
    hud->isPause = false;
    ASSERT_TRUE(runUntil([&] { return inResultScene(); }, trap->offerTime + 1.f));
    EXPECT_EQ(outcome(), keys::kCrash);
}

TEST_F(Waterfront, OnlyTheBusIsCaught) {
    // Has to be assigned before load(), which builds the scene.
    extra = [](engine::Scene& scene) {
        engine::SceneObject& body = scene.create("Passenger");
        body.setTag("Passengers");
        // Already 10 m past the quay edge and 2 m up, so it falls in without being driven.
        body.transform().setPosition({0.f, 2.f, kQuayZ + 10.f});
        body.add<engine::BoxCollider>().setSize({0.8f, 1.8f, 0.8f});
        body.add<engine::Rigidbody>();
    };
    load();
    run(3.f);
    // Shows that the body did go under; otherwise an armed trap would prove nothing.
    EXPECT_LT(engine.scenes().active().find("Passenger")->transform().position().y, kWaterSurface);
    EXPECT_EQ(trap->state(), WaterTrap::State::Armed);
    EXPECT_FALSE(offer->activeSelf());
    EXPECT_TRUE(chase->enabled());
    EXPECT_TRUE(waterCollider->enabled());
}

TEST_F(Waterfront, KeyZLetGoEarlyStillClosesTheOfferAndRearms) {
    load();
    driveIntoTheWater();
    engine.input().injectKeyDown(engine::Key::Z);
    run(2.f);
    engine.input().injectKeyUp(engine::Key::Z);
    // Two frames are all the release gets: by then the rewind must have stopped and the trap must
    // be armed again.
    engine.runFrame(kFrame);
    engine.runFrame(kFrame);
    EXPECT_FALSE(rewinder->isRewinding);
    expectArmed();
    EXPECT_FALSE(hud->gameOver);
}

}  // namespace
