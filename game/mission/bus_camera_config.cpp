/*
 * Frames the spawned bus with the scene's chase camera, and reports which side camera is filming,
 * if there is one.
 */
#include "game/mission/bus_camera_config.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/vehicle/vehicle_camera.h"

void BusCameraConfig::awake() {
    becomeInstance();
    // The scene's chase camera follows whichever bus was spawned, at this model's distance.
    if (auto* chase = object().scene().findBehaviour<engine::VehicleCamera>(true)) {
        chase->target = &object();
        chase->distance = cameraDistance;
        chase->height = cameraHeight;
        chase->lookHeight = lookHeight;
        // Comes last so that it works from the target and offsets just set.
        chase->snap();
    }
}

engine::SceneObject* BusCameraConfig::filming() {
    BusCameraConfig* rig = instance.get();
    engine::SceneObject* side = rig ? rig->sideCamera.get() : nullptr;
    // A side camera under an inactive parent does not count as filming.
    return side && side->activeInHierarchy() ? side : nullptr;
}
