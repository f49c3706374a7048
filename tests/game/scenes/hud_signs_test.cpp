// What the HUD says besides colour, in the real driving scene: the passenger clock's warning
// sign, and the indicator lamps blinking with the bus's own indicators.
#include <gtest/gtest.h>

#include "engine/vehicle/bus_controller.h"
#include "engine/vehicle/driving_input.h"
#include "game/drive/dashboard_dials.h"
#include "game/mission/bus_lights.h"
#include "game/mission/game_manager.h"
#include "game/mission/hood_script.h"
#include "game/scenes/scene_list.h"
#include "game/shell/keys.h"
#include "tests/support/game_fixture.h"

namespace {

// Brings up level 4 with bus 2 and no traffic, so nothing else on the road disturbs the bus. The
// store is filled before the load, and two frames run before a test looks at the HUD.
class HudSigns : public ::testing::Test {
protected:
    testsupport::GameFixture game;

    void SetUp() override {
        game.store().set(keys::Level, 4);
        game.store().set(keys::Vehicle, 2);
        game.store().set(keys::Traffic, 0);
        scenes::registerAll(game.engine().scenes());
        game.load("Game Play", 3, {});
        game.frames(2);
    }
};

TEST_F(HudSigns, ThePassengerClockShowsItsSignInItsLastSecondsUntilReset) {
    HoodScript& hud = *HoodScript::instance.get();
    engine::SceneObject* sign = hud.passengerWarningIcon.get();
    ASSERT_NE(sign, nullptr);
    // The clock is set by hand instead of driving to a stop. At 60 frames a second, six frames
    // take 0.1 s off 11.2 and twelve more take 0.2 s, so the sign must appear somewhere between
    // 11.1 and 10.9.
    hud.picDone = true;
    hud.passengerTime = 11.2f;
    game.frames(6);  // 11.1 s left
    EXPECT_FALSE(sign->activeSelf());
    game.frames(12);  // 10.9 s left
    EXPECT_TRUE(sign->activeSelf());
    // No frame runs between the reset and the check, so the reset itself has to hide the sign.
    hud.ResetPassengerTimeText();  // a delivery puts the clock back
    EXPECT_FALSE(sign->activeSelf());
}

TEST_F(HudSigns, TheIndicatorLampsBlinkWithTheBussIndicators) {
    engine::SceneObject& bus = *GameManager::instance->Vehicle.get();
    const BusLights& lights = *bus.get<BusLights>();
    DashboardDials& dials = *game.scene().findBehaviour<DashboardDials>();
    ASSERT_TRUE(dials.leftIndicator.get() && dials.rightIndicator.get());
    auto* input = bus.get<engine::DrivingInput>();
    // The side doubles as the steering value and as the expected result of indicating(): -1 for
    // left, 1 for right.
    for (const int side : {-1, 1}) {
        SCOPED_TRACE(side < 0 ? "left" : "right");
        engine::DrivingCommand c;
        c.throttle = 0.3f;
        c.steer = static_cast<float>(side);
        input->setOverride(c);
        game.seconds(1.f);
        ASSERT_EQ(lights.indicating(), side);
        engine::SceneObject& lamp = side < 0 ? *dials.leftIndicator.get() : *dials.rightIndicator.get();
        engine::SceneObject& other = side < 0 ? *dials.rightIndicator.get() : *dials.leftIndicator.get();
        int lit = 0, dark = 0;
        // Every frame adds to either lit or dark, 60 in all. Asking for more than 10 of each rules
        // out a lamp that is stuck on or off.
        for (int f = 0; f < 60; ++f) {  // a second: both halves of the blink
            game.frames(1);
            // The lamp is compared with the blink function at the engine's current time, which
            // ties the dashboard to the same rhythm as the bus's lights.
            EXPECT_EQ(lamp.activeSelf(), BusLights::blinkOn(game.engine().time().time));
            EXPECT_FALSE(other.activeSelf());
            (lamp.activeSelf() ? lit : dark) += 1;
        }
        EXPECT_GT(lit, 10);
        EXPECT_GT(dark, 10);
    }
    // With the wheel straight and no throttle, the indicator has to cancel itself within a second
    // and a half.
    input->setOverride(engine::DrivingCommand{});
    game.seconds(1.5f);
    EXPECT_EQ(lights.indicating(), 0);
    EXPECT_FALSE(dials.leftIndicator->activeSelf() || dials.rightIndicator->activeSelf());
}

}  // namespace
