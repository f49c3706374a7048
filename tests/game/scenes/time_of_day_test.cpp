#include "game/mission/time_of_day.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <set>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/atmosphere.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/point_light.h"
#include "engine/vehicle/bus_controller.h"
#include "game/content/day_and_weather.h"
#include "game/drive/camera_modes.h"
#include "game/drive/wipers.h"
#include "game/mission/bus_lights.h"
#include "game/mission/game_manager.h"
#include "game/mission/handle_tyre_grip.h"
#include "game/scenes/bus_builder.h"
#include "game/scenes/scene_list.h"
#include "game/shell/keys.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::SceneObject;

struct Case {
    int level;
    int weather;  // the saved "Weather": 0 shows rain, 1 spares it
    bool lights, wet, rainFalls;
};

class TimeOfDayInGamePlay : public ::testing::TestWithParam<Case> {};

bool activeIn(engine::Scene& scene, const char* path) {
    SceneObject* o = scene.find(path);
    return o && o->activeInHierarchy();
}

TEST_P(TimeOfDayInGamePlay, TheLevelsHourAndWeatherReachTheSceneAndTheBus) {
    const Case c = GetParam();
    testsupport::GameFixture game;
    game.store().set(keys::Level, c.level);
    game.store().set(keys::Vehicle, 2);
    game.store().set(keys::Weather, c.weather);
    scenes::registerAll(game.engine().scenes());
    engine::Scene& scene = game.load("Game Play", 3, {});
    game.frames(2);
    const content::LevelLook want = content::lookOfLevel(c.level);

    const auto* sun = scene.find("Sun")->get<engine::Light>();
    EXPECT_EQ(sun->color, want.sunColour);
    EXPECT_FLOAT_EQ(sun->intensity, want.sunIntensity);
    // The light shines down from the hour's height.
    EXPECT_NEAR(-sun->direction().y, std::sin(glm::radians(want.sunAngles.x)), 1e-3f);
    const auto* air = scene.find("Atmosphere")->get<engine::Atmosphere>();
    EXPECT_EQ(air->ambient, want.ambient);
    EXPECT_EQ(air->fogColor, want.fogColour);
    EXPECT_FLOAT_EQ(air->clouds, want.clouds);
    EXPECT_EQ(air->cloudColor, want.cloudColour);
    EXPECT_EQ(scene.find("MainCamera")->get<engine::Camera>()->clearColor,
              engine::Vec4(want.skyHorizon, 1.f));

    EXPECT_EQ(activeIn(scene, "City/LampPools"), c.lights);
    // After dark every lamp lights what passes under it, every shelter who waits in it, and the
    // paint on the road, crossings too, is as dim as the light it takes.
    const auto shining = [](const SceneObject& o) {
        const auto* light = o.get<engine::PointLight>();
        return light && light->enabled() && light->intensity > 0.f;
    };
    int streetLamps = 0, lit = 0, shelters = 0, litShelters = 0;
    std::set<float> paint, crossings;
    for (const auto& object : scene.objects()) {
        if (object->name() == "Head" && object->transform().parent() &&
            object->transform().parent()->object().name() == "Lamp") {
            ++streetLamps;
            lit += shining(*object) ? 1 : 0;
        }
        if (object->name() == "Roof" && object->transform().parent() &&
            object->transform().parent()->object().name() == "Shelter") {
            ++shelters;
            litShelters += shining(*object) ? 1 : 0;
        }
        const auto* r = object->get<engine::MeshRenderer>();
        if (r && object->name() == "Paint") paint.insert(r->color.g);
        if (r && object->name() == "Crossing") crossings.insert(r->color.g);
    }
    ASSERT_GT(streetLamps, 20);
    EXPECT_EQ(lit, c.lights ? streetLamps : 0);
    ASSERT_GT(shelters, 1);
    EXPECT_EQ(litShelters, c.lights ? shelters : 0);
    ASSERT_EQ(paint.size(), 1u);
    ASSERT_FALSE(crossings.empty());
    EXPECT_EQ(crossings, paint);
    SceneObject* bus = GameManager::instance->Vehicle.get();
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus->find("NightLights")->activeInHierarchy(), c.lights);
    // After dark a share of each building's panes is lit: every building has its own mix, and
    // not all of them alike; by day none are built.
    int buildings = 0, withLitPanes = 0;
    std::set<std::size_t> paneCounts;
    for (engine::Transform* t : scene.find("City/Blocks")->transform().children()) {
        SceneObject& o = t->object();
        buildings += o.name() == "Building" ? 1 : 0;
        if (o.name() != "LitWindows") continue;
        ++withLitPanes;
        EXPECT_TRUE(o.activeInHierarchy());
        const auto* r = o.get<engine::MeshRenderer>();
        EXPECT_TRUE(r->unlit);
        paneCounts.insert(r->customMesh()->vertices.size() / 4);
    }
    ASSERT_GT(buildings, 20);
    if (c.lights) {
        EXPECT_GT(withLitPanes, buildings / 2);
        EXPECT_GT(paneCounts.size(), 5u);
    } else {
        EXPECT_EQ(withLitPanes, 0);
    }
    // The bus's own lamps of the dark: marker lamps, the saloon lit from inside, tail lamps.
    auto* lamps = bus->get<BusLights>();
    ASSERT_NE(lamps, nullptr);
    EXPECT_EQ(lamps->afterDark(), c.lights);
    EXPECT_EQ(bus->find("Body/MarkerLamps")->activeInHierarchy(), c.lights);
    const auto* glass = bus->find("Body/RearWindow")->get<engine::MeshRenderer>();
    EXPECT_EQ(glass->unlit, c.lights);
    const auto* tail = bus->find("Body/BrakeLight")->get<engine::MeshRenderer>();
    if (!lamps->braking()) {
        EXPECT_EQ(tail->unlit, c.lights);
        EXPECT_EQ(tail->color, c.lights ? BusLights::kTailLamp : BusLights::kBrakeOff);
    }
    // The beam adds the headlights' light to the road: most near the bus, nothing at its rim.
    if (c.lights) {
        const auto* beamRenderer = bus->find("NightLights/Beam")->get<engine::MeshRenderer>();
        EXPECT_TRUE(beamRenderer->additive);
        float dimmest = 1.f, brightest = 0.f;
        for (const auto& v : beamRenderer->customMesh()->vertices) {
            dimmest = std::min(dimmest, v.color.g);
            brightest = std::max(brightest, v.color.g);
        }
        const float road = scene.find("City/Roads/Road")->get<engine::MeshRenderer>()->color.g;
        EXPECT_FLOAT_EQ(dimmest, 0.f);
        EXPECT_GT(brightest, 1.5f * road);
    }

    // The rain falls only on a wet level with the weather effects on; the grip is lower on
    // every wet level, whether the rain is shown or not.
    EXPECT_EQ(activeIn(scene, "Rain"), c.rainFalls);
    // Through the rain the scene's cameras see no farther than its haze; in the dry, as far as built.
    for (const auto& object : scene.objects())
        if (const auto* camera = object->get<engine::Camera>()) {
            if (c.wet) {
                EXPECT_LE(camera->farClip, content::kRainSight) << object->name();
            } else {
                EXPECT_GT(camera->farClip, content::kRainSight) << object->name();
            }
        }

    SceneObject& dryBus = scenes::buildBus(scene, 2);
    const auto& built = dryBus.get<engine::BusController>()->settings();
    const auto& running = bus->get<engine::BusController>()->settings();
    const float share = c.wet ? content::kWetGrip : 1.f;
    EXPECT_FLOAT_EQ(running.brakeForce, built.brakeForce * share);
    EXPECT_FLOAT_EQ(running.frictionSlip, built.frictionSlip * share);
    EXPECT_FLOAT_EQ(bus->get<HandleTyreGrip>()->tireGrip, dryBus.get<HandleTyreGrip>()->tireGrip * share);
}

TEST(Wipers, SweepTheCabsWindscreenWhileItRainsAndOnlyThen) {
    for (const int level : {8, 7}) {
        SCOPED_TRACE("level " + std::to_string(level));
        testsupport::GameFixture game;
        game.store().set(keys::Level, level);
        game.store().set(keys::Vehicle, 1);
        scenes::registerAll(game.engine().scenes());
        engine::Scene& scene = game.load("Game Play", 3, {});
        game.frames(2);
        auto* modes = scene.findBehaviour<CameraModes>();
        ASSERT_NE(modes, nullptr);
        modes->Cycle();  // chase to cab
        ASSERT_EQ(modes->mode(), CameraModes::Cab);
        game.frames(2);
        SceneObject* wipers = modes->cab()->find("Wipers");
        if (!content::rainOnLevel(level)) {
            EXPECT_EQ(wipers, nullptr);
            continue;
        }
        ASSERT_NE(wipers, nullptr);
        EXPECT_TRUE(wipers->activeInHierarchy());
        engine::Transform* pivot = wipers->transform().children().front();
        const engine::Quat before = pivot->localRotation();
        game.frames(20);
        EXPECT_LT(std::abs(glm::dot(before, pivot->localRotation())), 0.9999f);  // it moved
        // Out of the cab the blades go with it.
        modes->Cycle();
        game.frames(2);
        EXPECT_FALSE(wipers->activeInHierarchy());
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, TimeOfDayInGamePlay,
                         ::testing::Values(Case{1, 0, false, false, false}, Case{8, 0, false, true, true},
                                           Case{11, 0, true, false, false}, Case{16, 0, true, false, false},
                                           Case{17, 0, true, true, true}, Case{17, 1, true, true, false}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level) +
                                    (info.param.weather ? "WeatherOff" : "");
                         });

}  // namespace
