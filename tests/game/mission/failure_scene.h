#pragma once
// A small driving scene for the failure and rewind tests: a road that ends at a quay over
// water, a bus spawned by GameManager, the HUD objects HoodScript needs, a TimeBody and the
// water's WaterTrap.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace engine {
class Button;
class CanvasGroup;
class VehicleCamera;
class Collider;
class Image;
class Rigidbody;
class Scene;
class SceneObject;
class Text;
}  // namespace engine
class GameManager;
class HoodScript;
class TimeBody;
class WaterTrap;

class FailureScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;
    // The road runs along +z from z = -kQuayZ to the quay at z = kQuayZ; its top is y = 0.
    static constexpr float kQuayZ = 60.f;
    static constexpr float kWaterSurface = -1.f;

    FailureScene();
    ~FailureScene() override;

    // Builds "Game Play" and runs its first frame. Set the options below first.
    void load();
    void run(float realSeconds);
    // Runs frames until `done` holds; false after `limitSeconds` of real (game clock) time.
    bool runUntil(const std::function<bool()>& done, float limitSeconds);
    // Full throttle (or reverse with a negative value), straight on.
    void drive(float throttle);
    // Engine outcome after the mission ended: the saved "GameOver".
    std::string outcome();
    bool inResultScene();

    // Options.
    float levelTime = 300.f;
    engine::Vec3 spawnAt{0.f, 0.1f, 0.f};
    std::function<void(engine::Scene&)> extra;  // more objects, built with the scene

    // Only the services these behaviours use: a test here runs in milliseconds.
    engine::Engine engine;

    // The built scene.
    HoodScript* hud = nullptr;
    GameManager* manager = nullptr;
    TimeBody* rewinder = nullptr;
    WaterTrap* trap = nullptr;
    engine::SceneObject* bus = nullptr;
    engine::Rigidbody* busBody = nullptr;
    engine::SceneObject* water = nullptr;
    engine::Collider* waterCollider = nullptr;
    engine::VehicleCamera* chase = nullptr;
    engine::CanvasGroup* controls = nullptr;
    engine::SceneObject* offer = nullptr;  // savemeImage
    engine::Image* offerFill = nullptr;
    engine::Button* rewindControl = nullptr;
    engine::SceneObject* banner = nullptr;  // gameFailed
    engine::Text* bannerText = nullptr;
    engine::SceneObject* continueOffer = nullptr;  // TimeUpPanel

private:
    void build(engine::Scene& scene);
};
