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
class RayCastControllerScript : public engine::Behaviour,
                                public engine::SingleInstance<RayCastControllerScript> {
public:
    // Gauge added per qualifying frame, and the alignment a bay asks for.
    static constexpr float kFillPerFrame = 0.03f;
    static constexpr float kMaxAngle = 5.f;
    // A bus rolling across a bay has not stopped on it: only frames at this speed or less count.
    static constexpr float kMaxParkingSpeed = 5.f / 3.6f;  // m/s (5 km/h)

    void awake() override;
    void start() override;
    void update() override;

    // Pays the fare, then shows GOOD JOB or ends the level; the drop-off's fade calls it.
    void ActivitiesOnPassengerDrop();
    // Slides the GOOD JOB banner in and out again after 2 s; the drop-off's delayed call calls it.
    void GoodJobFun();
    // Slides the GOOD JOB banner out; GoodJobFun's delayed call calls it.
    void MoveGoodJob();
    // Hides the driving controls and map and waits for the result; the drop-off's delayed call calls it.
    void LevelCompleteCoroutine();
    // After 2 s tells the HUD the level is won; LevelCompleteCoroutine runs it.
    engine::Routine WaitForLevelComplete();
    // Closes the reached parking point and shows its pickup stop; no caller in this build.
    void LeaveForNewPassenger();
    // Frees the bus and makes its box solid again after boarding; no caller in this build.
    void LeaveForDestination();

    // Degrees between two directions, 0 to 180.
    static float angleBetween(const engine::Vec3& a, const engine::Vec3& b);
    // The fare for a passenger clock of t seconds.
    static int fareFor(float t);
    float lastAngle() const { return angle; }
    // Ground speed of the bus in m/s, 0 without a rigid body.
    float busSpeed();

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
