// The traffic in the driving scene: as many cars and people as the setting asks for, bodies
// only near the bus, and a knock from the bus that pushes a car and costs the mission nothing.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <utility>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/vehicle/driving_input.h"
#include "game/mission/game_manager.h"
#include "game/mission/hood_script.h"
#include "game/scenes/scene_list.h"
#include "game/shell/keys.h"
#include "game/traffic/crowd.h"
#include "game/traffic/traffic_controller.h"
#include "game/traffic/traffic_sim.h"
#include "tests/support/game_fixture.h"

namespace {

using traffic::TrafficController;

// Runs the driving scene for one test. The traffic setting, level and vehicle are stored before
// the load, because the tests look at what the load builds from them. A null setting leaves
// "Traffic" unset, so the saved choice or its default decides.
struct Drive {
    testsupport::GameFixture game;
    explicit Drive(const char* setting, int level = 8) {
        if (setting) game.engine().settings().set("Traffic", setting);
        game.store().set(keys::Level, level);
        game.store().set(keys::Vehicle, 1);
        scenes::registerAll(game.engine().scenes());
        game.load("Game Play", 3, {});
        // The scene runs for a while first, so the tests see traffic that is already moving rather
        // than the first frame.
        game.seconds(2.f);
    }
    // Dereferenced without a check, so it may be called only while a loaded scene has its
    // controller.
    TrafficController& traffic() { return *TrafficController::instance.get(); }
    engine::SceneObject& bus() { return *GameManager::instance->Vehicle.get(); }
    // A missing path counts as 0, so "off" is met whether the parent object is absent or just
    // empty.
    std::size_t children(const char* path) {
        engine::SceneObject* o = game.scene().find(path);
        return o ? o->transform().children().size() : 0;
    }
};

TEST(TrafficScene, TheSettingDecidesHowManyCarsAndPeople) {
    struct Case {
        const char* setting;
        std::size_t cars, people;
    };
    // The null case expects the same 28 and 24 as "normal": with nothing set or saved, the default
    // is the normal amount.
    for (const Case& c :
         {Case{nullptr, 28, 24}, Case{"normal", 28, 24}, Case{"light", 12, 10}, Case{"off", 0, 0}}) {
        SCOPED_TRACE(c.setting ? c.setting : "(saved default)");
        Drive d(c.setting);
        ASSERT_TRUE(TrafficController::instance.get());
        EXPECT_EQ(d.children("Traffic/Cars"), c.cars);
        EXPECT_EQ(d.children("Traffic/Pedestrians"), c.people);
        // The controller exists even with traffic off; only its sim is null then, so callers must
        // test sim() before using it.
        EXPECT_EQ(d.traffic().sim() != nullptr, c.cars > 0);
    }
}

TEST(TrafficScene, AfterDarkTheCarsDriveWithTheirLampsLitAndTheParkedOnesStayDark) {
    // Level 8 is played by day and level 16 after dark.
    for (const auto& [level, lit] : {std::pair{8, false}, std::pair{16, true}}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Drive d(nullptr, level);
        engine::SceneObject* cars = d.game.scene().find("Traffic/Cars");
        ASSERT_NE(cars, nullptr);
        // With no cars the loop below would pass without checking anything.
        ASSERT_FALSE(cars->transform().children().empty());
        for (engine::Transform* car : cars->transform().children()) {
            engine::SceneObject* lamps = car->object().find("Lamps");
            // By day the lamps are not merely hidden: the car has no "Lamps" child at all.
            EXPECT_EQ(lamps != nullptr, lit);
            if (lamps) {
                EXPECT_TRUE(lamps->get<engine::MeshRenderer>()->unlit) << "they glow";
            }
        }
        engine::SceneObject* parked = d.game.scene().find("City/ParkedCars");
        ASSERT_NE(parked, nullptr);
        for (engine::Transform* car : parked->transform().children())
            EXPECT_EQ(car->object().find("Lamps"), nullptr);
    }
}

TEST(TrafficScene, TheSavedChoiceHoldsWithoutACommandLineSetting) {
    testsupport::GameFixture game;
    game.store().set(keys::Traffic, 1);
    game.store().set(keys::Level, 8);
    game.store().set(keys::Vehicle, 1);
    scenes::registerAll(game.engine().scenes());
    game.load("Game Play", 3, {});
    game.seconds(1.f);
    engine::SceneObject* cars = game.scene().find("Traffic/Cars");
    ASSERT_NE(cars, nullptr);
    // The saved value 1 gives the same 12 cars as the "light" setting.
    EXPECT_EQ(cars->transform().children().size(), 12u);
}

TEST(TrafficScene, OnlyCarsNearTheBusHaveBodies) {
    Drive d("normal");
    const auto* sim = d.traffic().sim();
    ASSERT_NE(sim, nullptr);
    const engine::Vec3 b = d.bus().transform().position();
    int near = 0, far = 0;
    for (engine::Transform* t : d.game.scene().find("Traffic/Cars")->transform().children()) {
        const engine::Vec3 p = t->position();
        // Distance over the ground only; a difference in height does not count.
        const float distance = glm::length(glm::vec2(p.x - b.x, p.z - b.z));
        auto* rb = t->object().get<engine::Rigidbody>();
        const bool body = rb && rb->inWorld();
        // Between 35 and 60 m nothing is checked, so a car 45 m away may have a body or not.
        if (distance > 60.f) {
            ++far;
            EXPECT_FALSE(body) << "a body far from the bus, at " << distance << " m";
        } else if (distance < 35.f) {
            ++near;
            EXPECT_TRUE(body) << "no body near the bus, at " << distance << " m";
        }
    }
    // Makes sure the far check really ran on a good share of the 28 cars.
    EXPECT_GT(far, 10);
}

TEST(TrafficScene, TheBusPushesACarAsideAndTheMissionGoesOn) {
    Drive d("normal");
    traffic::TrafficSim* sim = d.traffic().sim();
    ASSERT_NE(sim, nullptr);
    // A car standing 16 m ahead of the bus in its lane, held where it is (as if broken down).
    const engine::Vec3 p = d.bus().transform().position(), f = d.bus().transform().forward();
    // The traffic plane's y is the world's z: a bus at x 2, z 5 facing +z gives the point (2, 21).
    const traffic::Vec2 ahead{p.x + f.x * 16.f, p.z + f.z * 16.f};
    float s = 0.f;
    // Also fills s, the distance along the lane at which the car is then added; a negative lane
    // means none was found.
    const int lane = sim->map().nearestLane(ahead, {f.x, f.z}, 4.f, &s);
    ASSERT_GE(lane, 0);
    sim->setPopulation(sim->population() + 1);  // room for one more
    const int id = sim->addCar(lane, s, 1, 0.f).id;
    // Looks the car up afresh at each use, since a pointer into the sim's list may not outlive a
    // step. Null means the car has left the traffic.
    auto car = [&]() -> const traffic::Car* {
        for (const traffic::Car& c : sim->cars())
            if (c.id == id) return &c;
        return nullptr;
    };
    const traffic::Vec2 before = car()->position;
    HoodScript& hud = *HoodScript::instance.get();
    const float clock = hud.mytime;
    auto* input = d.bus().get<engine::DrivingInput>();
    ASSERT_NE(input, nullptr);
    bool loose = false;
    // At most 480 frames at full throttle, fewer if the car disappears, which the assertion after
    // the loop then reports.
    for (int k = 0; k < 8 * 60 && car(); ++k) {
        engine::DrivingCommand full;
        full.throttle = 1.f;
        input->setOverride(full);
        d.game.frames(1);
        // Remembers a loose state seen after any frame, so the test still passes if the car is no
        // longer loose at the end.
        loose = loose || (car() && car()->loose);
    }
    ASSERT_NE(car(), nullptr);
    EXPECT_TRUE(loose) << "the knock did not hand the car to the physics";
    EXPECT_GT(glm::length(car()->position - before), 2.f) << "the car was not pushed";
    EXPECT_FALSE(hud.gameOver);
    EXPECT_EQ(d.game.store().get(keys::Earning), 0);
    // mytime counts down, so a smaller value means time has passed.
    EXPECT_LT(hud.mytime, clock);  // the clock ran on as ever
}

}  // namespace
