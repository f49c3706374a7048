/*
 * Loads the real driving scene through the game fixture and checks what it holds after some
 * simulated time: the bus on its spawn point, the parking points, the mission clock, the wheels
 * and the sound. The level and vehicle go into the store before the load, and the scenes are
 * registered first so that "Game Play" can be loaded by name. The driving tests then reach the bus
 * through GameManager::instance and steer it with an override on its DrivingInput. The last test
 * builds the six buses itself in a garage scene and runs the shared bus check on them.
 */
#include "game/scenes/game_play_scene.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/spline/spline_path.h"
#include "engine/vehicle/bus_controller.h"
#include "engine/vehicle/driving_input.h"
#include "game/content/city_layout.h"
#include "game/content/level_table.h"
#include "game/mission/bus_camera_config.h"
#include "game/mission/bus_wheel.h"
#include "game/mission/engine_sound.h"
#include "game/mission/game_manager.h"
#include "game/mission/hood_script.h"
#include "game/scenes/bus_builder.h"
#include "game/scenes/scene_check.h"
#include "game/scenes/scene_list.h"
#include "game/shell/keys.h"
#include "tests/support/game_fixture.h"

namespace {

// Keeps the lines of level Error and ends each with a newline, so a log without errors gives ""
// and a failed comparison prints the messages themselves.
std::string errors(const engine::Log& log) {
    std::string out;
    for (const auto& line : log.lines())
        if (line.level == engine::Log::Level::Error) out += line.text + "\n";
    return out;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

// Both numbers count from 1: the level picks spawnPoints[level - 1] and the bus is expected under
// the name "Bus " plus its number.
struct Start {
    int level, bus;
};
class GamePlayScene : public ::testing::TestWithParam<Start> {};

TEST_P(GamePlayScene, SpawnsTheBusOnTheLevelsRoadAndShowsOneParkingPoint) {
    const Start s = GetParam();
    testsupport::GameFixture game;
    // The ad networks report missing ids as errors; give them some, so that any error left
    // comes from the scene.
    game.engine().settings().set("NetAAppId", "test-app");
    game.engine().settings().set("NetBSdkKey", "test-key");
    game.store().set(keys::Level, s.level);
    game.store().set(keys::Vehicle, s.bus);
    scenes::registerAll(game.engine().scenes());
    game.load("Game Play", 3, {});
    game.seconds(6.f);  // past the bottom banner's call at 5 s
    EXPECT_EQ(errors(game.engine().log()), "");

    GameManager& manager = *GameManager::instance.get();
    engine::SceneObject* bus = manager.Vehicle.get();
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus->name(), "Bus " + std::to_string(s.bus));
    const content::CityLayout& city = content::cityLayout();
    // Level 20 reads entry 19, so the layout needs a spawn point for every level listed in the
    // instantiation below.
    const auto& spawn = city.spawnPoints[static_cast<std::size_t>(s.level - 1)];
    // Settled on its wheels in its lane, facing along it.
    EXPECT_LT(glm::distance(bus->transform().position(), city.position(spawn)), 0.6f);
    // For unit vectors a dot product of 0.999 is an angle of about 2.6 degrees, so the bus may
    // hardly turn while it settles.
    EXPECT_GT(glm::dot(bus->transform().forward(), city.direction(spawn)), 0.999f);
    EXPECT_EQ(bus->get<engine::BusController>()->wheelsOnGround(), 4);

    // Level 1 has a parking set of its own and is the one level that shows PP; the other levels
    // tested share the city-wide set.
    const bool levelOne = s.level == 1;
    EXPECT_EQ(manager.parkingPoint->name(), levelOne ? "ParkingPointsLevel1" : "ParkingPointsCity");
    EXPECT_EQ(manager.PP->activeSelf(), levelOne);
    // Counts all active points instead of stopping at the first, so two points shown at once fail
    // as well as none.
    int shown = 0;
    for (const engine::Transform* p : manager.parkingPoint->transform().children())
        if (p->object().activeSelf()) ++shown;
    EXPECT_EQ(shown, 1);
    engine::SceneObject* current = manager.currentParkingPoint();
    ASSERT_NE(current, nullptr);
    // The children are addressed by position, so their order under a parking point matters here:
    // the first is shown, the second hidden, and the third holds three children.
    EXPECT_TRUE(current->child(0)->activeSelf());
    EXPECT_FALSE(current->child(1)->activeSelf());
    EXPECT_EQ(current->child(2)->transform().childCount(), 3u);
    EXPECT_EQ(joined(scenes::checkParkingSet(*manager.parkingPoint)), "");
    EXPECT_EQ(joined(scenes::checkParkingSet(*manager.parkingPoint2)), "");
    // The clock has run for the six seconds played above, so it should read the level's mission
    // time less 6, give or take a tenth of a second.
    EXPECT_NEAR(HoodScript::instance->mytime, static_cast<float>(content::kMissionTimes[s.level - 1]) - 6.f,
                0.1f);
}

// Level 1 covers the branch with its own parking set; 2, 11 and 20 cover the city-wide one, each
// with a different bus.
INSTANTIATE_TEST_SUITE_P(Levels, GamePlayScene,
                         ::testing::Values(Start{1, 1}, Start{2, 3}, Start{11, 2}, Start{20, 6}),
                         [](const auto& info) {
                             // Gives names such as Level11Bus2. Test names must be unique and may
                             // hold no spaces or punctuation.
                             return "Level" + std::to_string(info.param.level) + "Bus" +
                                    std::to_string(info.param.bus);
                         });

TEST(GamePlayScene, TheBusDrivesOffAlongItsLane) {
    testsupport::GameFixture game;
    game.store().set(keys::Level, 1);
    game.store().set(keys::Vehicle, 1);
    scenes::registerAll(game.engine().scenes());
    game.load("Game Play", 3, {});
    game.seconds(1.f);
    engine::SceneObject& bus = *GameManager::instance->Vehicle.get();
    const engine::Vec3 from = bus.transform().position();
    // Set once, the override stays in force for the whole four seconds that follow.
    engine::DrivingCommand gas;
    gas.throttle = 1.f;
    bus.get<engine::DrivingInput>()->setOverride(gas);
    game.seconds(4.f);
    // Splits the movement into a part along the lane and the remainder. With a lane of (0, 0, 1)
    // and a move of (0.4, 0, 15), the first is 15 and the remainder is 0.4 long, which passes both
    // limits.
    const engine::Vec3 moved = bus.transform().position() - from;
    const engine::Vec3 lane = content::cityLayout().direction(content::cityLayout().spawnPoints[0]);
    EXPECT_GT(glm::dot(moved, lane), 10.f);
    EXPECT_LT(glm::length(moved - lane * glm::dot(moved, lane)), 1.f);  // straight on

    // The wheel models sit on the controller's wheels and turn with them.
    auto* controller = bus.get<engine::BusController>();
    // The count is needed because a body without wheel models would skip the comparison in the
    // loop and pass.
    int wheels = 0;
    for (const engine::Transform* part : bus.find("Body")->transform().children())
        if (auto* wheel = part->object().get<BusWheel>()) {
            ++wheels;
            const engine::WheelPose pose = controller->wheelPose(wheel->wheel);
            EXPECT_LT(glm::distance(part->position(), pose.position), 1e-3f);
        }
    EXPECT_EQ(wheels, 4);
}

TEST(GamePlayScene, TheEngineHumsWithTheThrottleAndTheHornKeySounds) {
    testsupport::GameFixture game;
    game.store().set(keys::Level, 1);
    game.store().set(keys::Vehicle, 2);
    scenes::registerAll(game.engine().scenes());
    game.load("Game Play", 3, {});
    game.seconds(1.f);
    engine::SceneObject& bus = *GameManager::instance->Vehicle.get();
    engine::AudioSource* hum = bus.get<EngineSound>()->source.get();
    ASSERT_NE(hum, nullptr);
    EXPECT_TRUE(hum->isPlaying());
    // Read before any throttle is given, as the base that the later readings are measured against.
    const float idle = hum->throttle();
    engine::DrivingCommand gas;
    gas.throttle = 1.f;
    bus.get<engine::DrivingInput>()->setOverride(gas);
    game.seconds(3.f);
    const float pulling = hum->throttle();
    EXPECT_GT(pulling, idle + 0.5f);
    bus.get<engine::DrivingInput>()->setOverride({});
    game.seconds(2.f);
    EXPECT_LT(hum->throttle(), pulling);  // off the pedal it falls back toward the speed's share

    // The hum is already playing, so the horn shows as one voice more than before, not as a fixed
    // number.
    const int voices = game.engine().audio().activeVoices();
    game.engine().input().injectKeyDown(engine::Key::H);
    game.frames(1);
    EXPECT_EQ(game.engine().audio().activeVoices(), voices + 1);  // the horn
}

TEST(BusTemplates, EveryBusCarriesTheRigTheMissionNeeds) {
    testsupport::GameFixture game;
    game.load("Garage", 1, [](engine::Scene& scene) {
        for (int n = 1; n <= 6; ++n) scenes::buildBus(scene, n).transform().setPosition({12.f * n, 0.f, 0.f});
    });
    // Starts at zero so that the first bus passes; after that each bus must be at least as long as
    // the one before, and equal lengths are allowed.
    float lastLength = 0.f;
    for (int n = 1; n <= 6; ++n) {
        engine::SceneObject* bus = game.scene().find("Bus " + std::to_string(n));
        ASSERT_NE(bus, nullptr);
        EXPECT_EQ(joined(scenes::checkBus(*bus)), "") << n;
        const float length = bus->get<engine::BusController>()->settings().size.z;
        EXPECT_GE(length, lastLength) << n;  // the garage's line-up grows
        lastLength = length;
    }
    // A bus that lost a walking path is reported.
    engine::SceneObject* bus = game.scene().find("Bus 2");
    // Done last, since it damages a bus that has already passed the full check. A frame runs after
    // the removal, before the bus is checked again.
    engine::SceneObject* paths = bus->get<BusCameraConfig>()->splinesHolder.get();
    game.scene().destroy(*paths->child(2));
    game.frames(1);
    EXPECT_NE(joined(scenes::checkBus(*bus)).find("three walking paths"), std::string::npos);
}

}  // namespace
