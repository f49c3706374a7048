#pragma once
#include "game/effects/chase_camera.h"

// Follows the object tagged "Player" found when it starts (the search is not repeated).
class SmoothFollow1 : public ChaseCamera {
public:
    engine::Ref<engine::SceneObject> tempObj;

    void start() override;
    void lateUpdate() override;
};
