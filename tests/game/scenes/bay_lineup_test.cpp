// Every bay of the city can be driven onto: the bus comes down the bay's lane from the junction
// behind it, brakes, and stands on the bay lined up, so that the parking gauge fills.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "engine/vehicle/bus_controller.h"
#include "engine/vehicle/driving_input.h"
#include "game/content/city_layout.h"
#include "game/mission/game_manager.h"
#include "game/mission/hood_script.h"
#include "game/scenes/scene_list.h"
#include "game/shell/keys.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

struct Run {
    int level, bus;
};
class BayLineup : public ::testing::TestWithParam<Run> {};

TEST_P(BayLineup, EveryBayOfTheSetCanBeStoppedOn) {
    testsupport::GameFixture game;
    game.store().set(keys::Level, GetParam().level);
    game.store().set(keys::Vehicle, GetParam().bus);
    game.store().set(keys::Traffic, 0);  // the bays' geometry alone: no car to meet on the way in
    scenes::registerAll(game.engine().scenes());
    game.load("Game Play", 3, {});
    game.frames(2);
    GameManager& manager = *GameManager::instance.get();
    HoodScript& hud = *HoodScript::instance.get();
    SceneObject& bus = *manager.Vehicle.get();
    auto* input = bus.get<engine::DrivingInput>();
    auto* body = bus.get<engine::Rigidbody>();
    auto* controller = bus.get<engine::BusController>();
    const auto& points = manager.parkingPoint->transform().children();
    // The scene holds every parking point of the level's set; an empty set would test nothing.
    const content::CityLayout& city = content::cityLayout();
    const std::size_t planned = (GetParam().level == 1 ? city.levelOneSet : city.cityWideSet).size();
    ASSERT_GT(planned, 0u);
    ASSERT_EQ(points.size(), planned);
    int stoppedOn = 0;

    for (std::size_t p = 0; p < points.size(); ++p)
        for (std::size_t stopIndex : {std::size_t{0}, std::size_t{1}}) {
            SCOPED_TRACE("parking point " + std::to_string(p) +
                         (stopIndex == 0 ? " pickup" : " destination"));
            for (const engine::Transform* other : points) other->object().setActive(false);
            SceneObject& point = points[p]->object();
            point.setActive(true);
            point.child(0)->setActive(stopIndex == 0);
            point.child(1)->setActive(stopIndex == 1);
            point.child(2)->setActive(false);  // nobody to run over in this test
            SceneObject& bay = *point.child(stopIndex)->find("Bay");
            const Vec3 centre = bay.transform().position();
            const Vec3 along = bay.transform().forward();

            // What the last full gauge changed: the bus frozen and maybe a trigger, the HUD held.
            for (auto panel : {&HoodScript::passengerpicPanel1, &HoodScript::passengerdropPanel1})
                (hud.*panel)->object().setActive(false);
            hud.isPause = false;
            bus.get<engine::BoxCollider>()->setTrigger(false);
            body->setConstraints(engine::FreezeNone);
            body->setVelocity(Vec3(0.f));
            body->setAngularVelocity(Vec3(0.f));
            bus.transform().setPositionAndRotation(centre - along * 36.f + Vec3(0.f, 0.05f, 0.f),
                                                   bay.transform().rotation());
            hud.parkingImage->setFillAmount(0.f);
            game.frames(2);

            auto* panel =
                (hud.*(stopIndex == 0 ? &HoodScript::passengerpicPanel1 : &HoodScript::passengerdropPanel1))
                    .get();
            bool braking = false;
            for (int frames = 0; frames < 60 * 20 && !panel->object().activeSelf(); ++frames) {
                const float ahead = glm::dot(centre - bus.transform().position(), along);
                const float v = controller->forwardSpeed();
                engine::DrivingCommand c;
                braking = braking || ahead < v * v / 6.f + 1.f;
                c.throttle = braking ? 0.f : 0.6f;
                c.brake = braking ? 1.f : 0.f;
                input->setOverride(c);
                game.frames(1);
            }
            input->clearOverride();
            // On the bay, lined up: the gauge filled and the cut-scene's first panel came on.
            EXPECT_TRUE(panel->object().activeSelf());
            if (panel->object().activeSelf()) ++stoppedOn;
            EXPECT_LT(std::abs(glm::dot(bus.transform().position() - centre, along)), 8.f);
            EXPECT_EQ(controller->wheelsOnGround(), 4);
        }
    EXPECT_EQ(stoppedOn, static_cast<int>(2 * planned));
}

INSTANTIATE_TEST_SUITE_P(Sets, BayLineup, ::testing::Values(Run{1, 1}, Run{2, 6}, Run{7, 3}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level) + "Bus" +
                                    std::to_string(info.param.bus);
                         });

}  // namespace
