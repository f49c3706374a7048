#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/single_instance.h"

namespace engine {
class SceneObject;
struct Collision;
}  // namespace engine

// On every bus: the chase camera's settings for this model and the cut-scene rig that
// boarding and alighting use. (The passenger-hit failure of the bus lives with the other
// failures, in bus_camera_config_failure.cpp.)
class BusCameraConfig : public engine::Behaviour, public engine::SingleInstance<BusCameraConfig> {
public:
    // Chase camera, metres behind and above the bus's pivot, and the point it looks at.
    float cameraDistance = 14.f;
    float cameraHeight = 5.5f;
    float lookHeight = 2.f;

    // Three walking paths (children 0, 1, 2, each with a SplinePath) from the kerb to the door.
    engine::Ref<engine::SceneObject> splinesHolder;
    // The cut-scene camera.
    engine::Ref<engine::SceneObject> sideCamera;
    // The door; its HorizontalRotation swings it open when enabled.
    engine::Ref<engine::SceneObject> gate;

    void awake() override;

    // The bus's cut-scene camera while a cut-scene films with it; null while the bus is driven.
    static engine::SceneObject* filming();

    // A solid contact with a passenger: slow motion, the failure banner, "Crash" 3 real s later.
    void onCollisionEnter(const engine::Collision& collision) override;
    // Ends the mission after a passenger is hit; the delayed call set by the hit calls it.
    void GameFailedWithPassengerKilled();
};
