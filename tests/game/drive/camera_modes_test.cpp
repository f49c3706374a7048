// The driving camera's views in the real driving scene.
#include "game/drive/camera_modes.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/vehicle/bus_controller.h"
#include "engine/vehicle/driving_input.h"
#include "engine/vehicle/vehicle_camera.h"
#include "game/mission/game_manager.h"
#include "game/scenes/scene_list.h"
#include "game/shell/keys.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

struct CameraModesTest : ::testing::Test {
    testsupport::GameFixture game;

    // Anything the scene reads from the store as it starts must be set before this call; the tests
    // for a saved view store keys::Camera first for that reason.
    void start() {
        game.store().set(keys::Level, 2);
        game.store().set(keys::Vehicle, 3);
        scenes::registerAll(game.engine().scenes());
        game.load("Game Play", 3, {});
        game.frames(2);
    }
    CameraModes& modes() { return *game.scene().findBehaviour<CameraModes>(); }
    // CameraModes sits on the camera's own object, so Camera and VehicleCamera are fetched from
    // here too.
    SceneObject& camera() { return modes().object(); }
    SceneObject& bus() { return *GameManager::instance->Vehicle.get(); }
    // Measured in the bus's own axes, so the checks hold wherever the bus is parked: positive z is
    // toward its front, and y is height.
    Vec3 cameraInBus() { return bus().transform().inverseTransformPoint(camera().transform().position()); }
    bool windscreenDrawn() { return bus().find("Body/Windscreen")->get<engine::MeshRenderer>()->enabled(); }
    // The release gets a frame of its own, so the next call is a new press and not a key still
    // held.
    void pressC() {
        game.engine().input().injectKeyDown(engine::Key::C);
        game.frames(1);
        game.engine().input().injectKeyUp(engine::Key::C);
        game.frames(1);
    }
};

TEST_F(CameraModesTest, TheCKeyCyclesChaseCabAndHighAndSavesTheChoice) {
    start();
    EXPECT_EQ(modes().mode(), CameraModes::Chase);
    // Lets the following camera settle first, as this position is also the baseline for the High
    // view below.
    game.frames(30);
    const Vec3 chaseAt = cameraInBus();
    EXPECT_LT(chaseAt.z, -5.f);  // behind the bus
    EXPECT_TRUE(windscreenDrawn());

    pressC();
    EXPECT_EQ(modes().mode(), CameraModes::Cab);
    EXPECT_EQ(game.store().get(keys::Camera), 1);
    const Vec3 cabAt = cameraInBus();
    const auto& size = bus().get<engine::BusController>()->settings().size;
    EXPECT_GT(cabAt.z, 0.f);  // in the front of the bus, inside its body
    // The bus's middle is x = 0, so half its width to either side is the limit of the body.
    EXPECT_LT(std::abs(cabAt.x), 0.5f * size.x);
    EXPECT_LT(cabAt.y, size.y + 0.5f);
    EXPECT_TRUE(modes().cab()->activeSelf());
    EXPECT_FALSE(windscreenDrawn());
    EXPECT_FALSE(camera().get<engine::VehicleCamera>()->enabled());

    pressC();
    EXPECT_EQ(modes().mode(), CameraModes::High);
    game.frames(30);
    EXPECT_GT(cameraInBus().y, chaseAt.y + 5.f);
    EXPECT_FALSE(modes().cab()->activeSelf());
    EXPECT_TRUE(windscreenDrawn());

    pressC();
    EXPECT_EQ(modes().mode(), CameraModes::Chase);
    EXPECT_EQ(game.store().get(keys::Camera), 0);
}

TEST_F(CameraModesTest, TheSavedViewComesBackAndTheWheelTurnsWithTheSteering) {
    game.store().set(keys::Camera, 1);
    start();
    EXPECT_EQ(modes().mode(), CameraModes::Cab);
    SceneObject* wheel = modes().steeringWheel();
    ASSERT_NE(wheel, nullptr);
    engine::DrivingCommand right;
    right.steer = 1.f;
    bus().get<engine::DrivingInput>()->setOverride(right);
    game.seconds(1.f);
    const float front = bus().get<engine::BusController>()->steerDegrees();
    EXPECT_GT(front, 5.f);
    // The road wheels' angle times the ratio can pass a full turn, so it is wrapped before
    // comparing: a product of 400 becomes 760, then 40.
    EXPECT_NEAR(wheel->transform().localEulerAngles().y,
                std::fmod(front * CameraModes::kSteeringRatio + 360.f, 360.f), 0.5f);
}

TEST_F(CameraModesTest, TheSpeedometersNeedleFollowsTheBusAndStopsAtTheDialsEnd) {
    game.store().set(keys::Camera, 1);
    start();
    SceneObject* needle = modes().speedNeedle();
    ASSERT_NE(needle, nullptr);
    // Both angles are wrapped the same way, so that -30 and 330 count as the same position: each
    // comes out as 330.
    const auto turned = [&] { return std::fmod(needle->transform().localEulerAngles().y + 360.f, 360.f); };
    const auto wanted = [](float kmh) { return std::fmod(CameraModes::needleDegrees(kmh) + 360.f, 360.f); };
    EXPECT_NEAR(turned(), wanted(0.f), 0.5f) << "at rest, on nought";
    engine::DrivingCommand ahead;
    ahead.throttle = 1.f;
    bus().get<engine::DrivingInput>()->setOverride(ahead);
    game.seconds(3.f);
    // Metres a second to kilometres an hour: 5 becomes 18.
    const float kmh = bus().get<engine::BusController>()->forwardSpeed() * 3.6f;
    EXPECT_GT(kmh, 10.f);
    EXPECT_NEAR(turned(), wanted(kmh), 1.f);
    // Without this, a needle that stood at one angle for every speed would pass the check above.
    EXPECT_NE(turned(), wanted(0.f));
    // Past the top of the dial the needle rests against its end.
    EXPECT_FLOAT_EQ(CameraModes::needleDegrees(500.f), CameraModes::needleDegrees(CameraModes::kDialTop));
    // Backward speeds are held at the zero mark, so the needle never drops below it.
    EXPECT_FLOAT_EQ(CameraModes::needleDegrees(-20.f), CameraModes::needleDegrees(0.f));
}

TEST_F(CameraModesTest, ACutSceneShowsTheWholeBusFromItsOwnCamera) {
    game.store().set(keys::Camera, 1);
    start();
    EXPECT_FALSE(windscreenDrawn());
    // Only the Camera component goes off; the chosen mode is untouched. The windscreen hidden for
    // the cab view has to return, or the bus would lack it when seen from outside.
    camera().get<engine::Camera>()->setEnabled(false);  // as boarding does
    game.frames(1);
    EXPECT_TRUE(windscreenDrawn());
    EXPECT_FALSE(modes().cab()->activeSelf());
    // Switching the camera on again is enough to restore the cab view, with no key press.
    camera().get<engine::Camera>()->setEnabled(true);
    game.frames(1);
    EXPECT_FALSE(windscreenDrawn());
}

}  // namespace
