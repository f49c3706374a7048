// The HUD's speed and gear, and the picture of the on-screen wheel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/ui/text.h"
#include "engine/ui/texture.h"
#include "engine/vehicle/bus_controller.h"
#include "engine/vehicle/driving_input.h"
#include "game/drive/dashboard_dials.h"
#include "game/drive/wheel_picture.h"
#include "game/mission/game_manager.h"
#include "game/scenes/scene_list.h"
#include "game/shell/keys.h"
#include "tests/support/game_fixture.h"

namespace {

TEST(DashboardDials, SpeedInKilometresAnHourAndReverseOnceBrakingBecomesReversing) {
    testsupport::GameFixture game;
    game.store().set(keys::Level, 4);
    game.store().set(keys::Vehicle, 1);
    scenes::registerAll(game.engine().scenes());
    game.load("Game Play", 3, {});
    game.frames(2);
    DashboardDials& dials = *game.scene().findBehaviour<DashboardDials>();
    engine::SceneObject& bus = *GameManager::instance->Vehicle.get();
    auto* input = bus.get<engine::DrivingInput>();
    auto* controller = bus.get<engine::BusController>();
    // The command replaces the one before, and the bus keeps its speed between calls, so the
    // phases below are one continuous drive and depend on their order.
    auto drive = [&](float throttle, float seconds) {
        engine::DrivingCommand c;
        c.throttle = throttle;
        input->setOverride(c);
        game.seconds(seconds);
    };
    // std::stoi throws if the text does not start with a number, so an empty speed text fails the
    // test as well.
    auto shown = [&] { return std::stoi(dials.speedText->text()); };

    drive(1.f, 3.f);
    EXPECT_GT(controller->forwardSpeed(), 3.f);
    // The margin of 1 leaves room for showing whole kilometres: 5 m/s should read about 18.
    EXPECT_NEAR(shown(), controller->forwardSpeed() * 3.6f, 1.f);
    EXPECT_EQ(dials.gearText->text(), "D");
    EXPECT_FALSE(dials.reverseLamp->activeSelf());
    EXPECT_FALSE(dials.beeper->isPlaying());

    // The brake pedal at speed only brakes: still D.
    drive(-1.f, 0.2f);
    // Proves that the bus still rolls forward after the short braking; otherwise the D below would
    // say nothing about braking.
    EXPECT_GT(controller->forwardSpeed(), DashboardDials::kAtRest);
    EXPECT_EQ(dials.gearText->text(), "D");
    // Held on, the bus stops and backs: R, the lamp and the beeper.
    drive(-1.f, 6.f);
    EXPECT_LT(controller->forwardSpeed(), -DashboardDials::kRollingBack);
    EXPECT_EQ(dials.gearText->text(), "R");
    // Forward speed is negative here while the dial shows it without a sign: -2 m/s reads about 7.
    EXPECT_NEAR(shown(), -controller->forwardSpeed() * 3.6f, 1.f);
    EXPECT_TRUE(dials.reverseLamp->activeSelf());
    EXPECT_TRUE(dials.beeper->isPlaying());

    // The bus is still rolling backward when this starts, so D has to come back and the beeper
    // stop within the same push of the throttle.
    drive(1.f, 4.f);
    EXPECT_EQ(dials.gearText->text(), "D");
    EXPECT_FALSE(dials.beeper->isPlaying());
}

// The yellow mark on the rim shows which way the wheel is turned.
TEST(WheelPicture, TheMarkTurnsWithTheWheel) {
    engine::Texture t;
    const int n = WheelPicture::kSize;
    // Turns a place on the picture into its pixel's four bytes: with n = 100, x = 0.5 is column
    // 75. An x or y of 1 would give n, one past the last pixel, so the points stay inside.
    auto at = [&](float x, float y) {  // -1..1, y down
        const int px = static_cast<int>((x + 1.f) * 0.5f * n), py = static_cast<int>((y + 1.f) * 0.5f * n);
        return &t.rgba[(static_cast<std::size_t>(py) * n + static_cast<std::size_t>(px)) * 4];
    };
    auto yellow = [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 150 && p[2] < 80 && p[3] > 200; };
    struct Case {
        float degrees, x, y;
    };
    // Positive degrees turn clockwise: at 90 the mark has gone from the top to the right.
    for (const Case c : {Case{0.f, 0.f, -0.86f}, Case{90.f, 0.86f, 0.f}, Case{-90.f, -0.86f, 0.f},
                         Case{180.f, 0.f, 0.86f}}) {
        SCOPED_TRACE(c.degrees);
        WheelPicture::paint(t, c.degrees);
        ASSERT_TRUE(t.valid());
        EXPECT_TRUE(yellow(at(c.x, c.y)));
        // The opposite point must be plain, or a rim that was yellow all round would pass.
        EXPECT_FALSE(yellow(at(-c.x, -c.y)));
        EXPECT_GT(at(0.f, 0.f)[3], 200);  // the hub
    }
    // The loop ends at 180 degrees, so the wheel is painted straight again before its parts are
    // looked up.
    WheelPicture::paint(t, 0.f);
    EXPECT_GT(at(0.f, 0.86f)[3], 200);   // the rim
    // About 0.64 from the centre, so well inside the rim at 0.86.
    EXPECT_EQ(at(0.45f, -0.45f)[3], 0);  // between spokes: see-through
    EXPECT_GT(at(0.f, 0.5f)[3], 200);    // the lower spoke
}

}  // namespace
