// The real driving scene: over the quay into the water, rewind, and away again.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_system.h"
#include "engine/vehicle/bus_controller.h"
#include "engine/vehicle/driving_input.h"
#include "engine/vehicle/vehicle_camera.h"
#include "game/content/city_layout.h"
#include "game/mission/game_manager.h"
#include "game/mission/hood_script.h"
#include "game/mission/time_body.h"
#include "game/mission/water_trap.h"
#include "game/scenes/game_play_scene.h"
#include "game/shell/keys.h"
#include "tests/support/game_fixture.h"

namespace {

using content::CityLayout;
using engine::Vec3;

class RewindInTheCity : public ::testing::Test {
protected:
    // The level and vehicle are stored before the load, so they are there when the scene is built.
    // The two frames let the scene start up before a test reaches into it.
    RewindInTheCity() {
        game.store().set(keys::Level, 1);
        game.store().set(keys::Vehicle, 1);
        game.registerEmpty("Game Over", 4);
        game.load("Game Play", 3, scenes::buildGamePlay);
        game.frames(2);
    }
    // These accessors dereference the singletons and components unchecked, so they hold only while
    // the loaded driving scene is up.
    HoodScript& hud() { return *HoodScript::instance.get(); }
    engine::SceneObject& bus() { return *GameManager::instance->Vehicle.get(); }
    WaterTrap& trap() { return *hud().water->get<WaterTrap>(); }
    // The vehicle camera is looked up from the camera object through its parents.
    engine::VehicleCamera& chase() {
        return *hud().mainCamera->object().getInParent<engine::VehicleCamera>();
    }
    engine::CanvasGroup& controls() { return *hud().controls->get<engine::CanvasGroup>(); }
    engine::Collider& waterCollider() { return *hud().water->get<engine::Collider>(); }
    void drive(float throttle) {
        engine::DrivingCommand c;
        c.throttle = throttle;
        bus().get<engine::DrivingInput>()->setOverride(c);
    }

    testsupport::GameFixture game;
};

TEST_F(RewindInTheCity, OverTheQuayRewindAndDriveOn) {
    const CityLayout& city = content::cityLayout();
    // On the southern road facing the water, between two bollards of the quay's edge.
    const float road = city.junctionPosition({0, 0}).z;
    const float firstBollard = city.minX() + 6.f;
    // Bollards stand 14 m apart. Rounding finds the one nearest to a point 40 m past the junction,
    // and 7 m more lands midway to the next: 100 m from the first gives round(7.14) = 7, so 98 + 7
    // = 105, between those at 98 and 112.
    const float x = firstBollard +
                    14.f * std::round((city.junctionPosition({1, 0}).x + 40.f - firstBollard) / 14.f) + 7.f;
    bus().transform().setPosition({x, 0.05f, road});
    // Half a turn faces the bus towards -z, where the water lies beyond quayZ().
    bus().transform().setRotation(engine::quatFromEuler({0.f, 180.f, 0.f}));
    game.seconds(6.f);  // stands there longer than the record reaches back

    drive(1.f);
    ASSERT_GT(game.framesUntil([&] { return trap().state() == WaterTrap::State::Offer; }, 15.f), 0)
        << "the bus never reached the water: it stands at z = " << bus().transform().position().z;
    drive(0.f);
    EXPECT_LT(bus().transform().position().z, city.quayZ());
    EXPECT_TRUE(hud().savemeImage->activeSelf());
    EXPECT_FLOAT_EQ(controls().alpha, 0.f);
    EXPECT_FALSE(chase().enabled());
    EXPECT_FALSE(waterCollider().enabled());

    game.seconds(1.f);
    // Clicks through the UI system instead of invoking the button directly, so a control that
    // cannot be reached fails the test here.
    ASSERT_TRUE(game.engine().ui().click(hud().rewindButton->object()))
        << "the rewind control cannot be pressed";
    game.frames(1);
    ASSERT_TRUE(TimeBody::instance->isRewinding);
    // Eight seconds leave room for playing back a record of about five.
    ASSERT_GT(game.framesUntil([&] { return !TimeBody::instance->isRewinding; }, 8.f), 0);
    // One more frame lets whatever reacts to the end of the rewind catch up before the state is
    // read.
    game.frames(1);

    EXPECT_EQ(trap().state(), WaterTrap::State::Armed);
    EXPECT_FALSE(hud().savemeImage->activeSelf());
    EXPECT_FLOAT_EQ(controls().alpha, 1.f);
    EXPECT_TRUE(chase().enabled());
    EXPECT_TRUE(waterCollider().enabled());
    const Vec3 back = bus().transform().position();
    // Two metres inside the edge, so a bus left hanging over the quay does not pass.
    EXPECT_GT(back.z, city.quayZ() + 2.f) << "the rewind did not bring the bus back onto the quay";
    EXPECT_NEAR(back.y, 0.f, 0.6f);

    // And away from the water, on its own wheels.
    drive(-1.f);
    // The bus still faces the water, so reverse throttle carries it towards +z, away from the
    // edge.
    game.seconds(5.f);
    const Vec3 away = bus().transform().position();
    EXPECT_GT(away.z, back.z + 3.f);
    EXPECT_NEAR(away.y, 0.f, 0.6f);
    EXPECT_EQ(bus().get<engine::BusController>()->wheelsOnGround(), 4);
    // Still armed, so driving off did not set the trap off a second time.
    EXPECT_EQ(trap().state(), WaterTrap::State::Armed);
    EXPECT_FALSE(hud().gameOver);
    EXPECT_EQ(game.store().get(keys::GameOver), "");
}

}  // namespace
