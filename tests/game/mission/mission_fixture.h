#pragma once
// A small driving scene for the mission's scenario tests: flat ground, the real HUD and bus
// templates, and a few parking points in a row whose bays face +Z. The test puts the bus on a
// bay itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/post_processing.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/mission/game_manager.h"
#include "game/mission/hood_script.h"
#include "game/mission/ray_cast_controller_script.h"
#include "game/scenes/ads_manager.h"
#include "game/scenes/bus_builder.h"
#include "game/scenes/hud_builder.h"
#include "game/scenes/stop_builder.h"
#include "game/shell/keys.h"
#include "tests/support/game_fixture.h"

namespace mission_test {

using engine::SceneObject;
using engine::Vec3;

struct Options {
    int level = 1;
    int vehicle = 1;
    int parkingPoints = 2;
    std::vector<int> missionTimes = std::vector<int>(20, 300);
    std::vector<int> targets = std::vector<int>(20, 300);
};

// Parking point k: pickup bay at (k * 30, 0, 0), destination bay at (k * 30, 0, 40), both facing +Z.
inline Vec3 pickupAt(int k) { return {30.f * static_cast<float>(k), 0.f, 0.f}; }
inline Vec3 destinationAt(int k) { return {30.f * static_cast<float>(k), 0.f, 40.f}; }

inline void buildFixture(engine::Scene& scene, const Options& o) {
    scenes::buildAdsManager(scene);
    SceneObject& ground = scene.create("Ground");
    ground.setTag("Ground");
    auto& slab = ground.add<engine::BoxCollider>();
    slab.setSize({600.f, 2.f, 600.f});
    slab.setCenter({0.f, -1.f, 0.f});

    SceneObject& cameraObject = scene.create("MainCamera");
    auto& camera = cameraObject.add<engine::Camera>();
    cameraObject.add<engine::PostProcessing>();

    SceneObject& spawns = scene.create("SpawnPoints");
    for (int k = 0; k < 20; ++k) {
        SceneObject& s = scene.create("Level" + std::to_string(k + 1), &spawns);
        s.transform().setPosition({-60.f - 10.f * static_cast<float>(k), 0.05f, -60.f});
    }
    SceneObject& set1 = scene.create("Set1");
    for (int k = 0; k < o.parkingPoints; ++k)
        scenes::buildParkingPoint(scene, set1, ("ParkingPoint" + std::to_string(k)).c_str(), pickupAt(k),
                                  engine::Quat(1, 0, 0, 0), destinationAt(k), engine::Quat(1, 0, 0, 0));
    SceneObject& set2 = scene.create("Set2");
    scenes::buildParkingPoint(scene, set2, "ParkingPointCity", {200.f, 0.f, 0.f}, engine::Quat(1, 0, 0, 0),
                              {200.f, 0.f, 40.f}, engine::Quat(1, 0, 0, 0));
    set2.setActive(false);

    HoodScript& hud = scenes::buildHud(scene, &camera, nullptr, o.missionTimes);
    hud.map = &scene.create("MiniMap");

    auto& manager = scene.create("GameManager").add<GameManager>();
    manager.parkingPoint = &set1;
    manager.parkingPoint2 = &set2;
    manager.PP = &set1;
    manager.spawnPoint = &spawns;
    for (int bus = 1; bus <= 6; ++bus)
        manager.vehicles.push_back(
            [bus](engine::Scene& s) -> SceneObject& { return scenes::buildBus(s, bus); });
    manager.missionAchivement = o.targets;
}

// The fixture engine with "Game Play" loaded (built, awake, not yet started) and an empty
// "Game Over" to observe the outcome's load.
class MissionTest : public ::testing::Test {
protected:
    void start(const Options& o = {}) {
        game.store().set(keys::Level, o.level);
        game.store().set(keys::Vehicle, o.vehicle);
        game.registerEmpty("Game Over", 4);
        game.load("Game Play", 3, [o](engine::Scene& s) { buildFixture(s, o); });
        game.frames(1);  // start()
    }
    HoodScript& hud() { return *HoodScript::instance.get(); }
    GameManager& manager() { return *GameManager::instance.get(); }
    SceneObject& bus() { return *manager().Vehicle.get(); }
    SceneObject& point() { return *manager().currentParkingPoint(); }
    SceneObject& bay(std::size_t stop) { return *point().child(stop)->find("Bay"); }
    float gauge() { return hud().parkingImage->fillAmount(); }
    bool panelOn(engine::Ref<engine::Image> HoodScript::*panel) {
        return (hud().*panel)->object().activeSelf();
    }
    float controlsAlpha() { return hud().controls->get<engine::CanvasGroup>()->alpha; }
    std::string scene() { return game.scene().name(); }

    // Puts the bus at rest on a bay of the current parking point, turned `yaw` degrees from the
    // bay's direction, held there by its constraints.
    void placeOn(std::size_t stop, float yaw = 0.f, float along = 0.f) {
        SceneObject& b = bay(stop);
        auto* body = bus().get<engine::Rigidbody>();
        body->setConstraints(engine::FreezeAll);
        body->setVelocity(Vec3(0.f));
        const Vec3 at = b.transform().position() + b.transform().forward() * along;
        bus().transform().setPositionAndRotation(
            {at.x, 0.05f, at.z}, b.transform().rotation() * engine::quatFromEuler({0.f, yaw, 0.f}));
    }
    // Places the bus on the bay and waits for the gauge to fill; returns the frames it took.
    int parkOn(std::size_t stop) {
        placeOn(stop);
        auto panel = stop == 0 ? &HoodScript::passengerpicPanel1 : &HoodScript::passengerdropPanel1;
        return game.framesUntil([&] { return panelOn(panel); }, 5.f);
    }

    testsupport::GameFixture game;
};

}  // namespace mission_test
