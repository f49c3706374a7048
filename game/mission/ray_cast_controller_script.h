#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/single_instance.h"

namespace engine {
class Collider;
class Rigidbody;
class SceneObject;
}  // namespace engine

class GameManager;
class HoodScript;

// The stop detector under the bus and the mission's cashier. Casts a ray straight down every
// frame; lined up on the current bay it fills the HUD's parking gauge, and a full gauge stops
// the bus and starts boarding or alighting. Pays the fare during alighting.
class RayCastControllerScript : public engine::Behaviour, public engine::SingleInstance<RayCastControllerScript> {
public:
    // Gauge added per qualifying frame, and the alignment a bay asks for.
    static constexpr float kFillPerFrame = 0.03f;
    static constexpr float kMaxAngle = 5.f;

    void awake() override;
    void start() override;
    void update() override;

    void ActivitiesOnPassengerDrop();
    void GoodJobFun();
    void MoveGoodJob();
    void LevelCompleteCoroutine();
    engine::Routine WaitForLevelComplete();
    void LeaveForNewPassenger();
    void LeaveForDestination();

    // Degrees between two directions, 0 to 180.
    static float angleBetween(const engine::Vec3& a, const engine::Vec3& b);
    // The fare for a passenger clock of t seconds.
    static int fareFor(float t);
    float lastAngle() const { return angle; }

private:
    // Fills the gauge over a bay; true on the frame it becomes full.
    bool fillOver(engine::Collider& bay);
    void stopAtPickup(engine::Collider& bay);
    void stopAtDestination(engine::Collider& bay);
    void emptyGauge();
    void hideControls();
    void freezeBus();
    engine::Rigidbody* busBody();

    float angle = 0.f;
    engine::Ref<HoodScript> hoodObj;
    engine::Ref<GameManager> gameManagerObj;
};
