#pragma once
#include "game/effects/chase_camera.h"

// Follows the target set in the scene.
class SmoothFollow : public ChaseCamera {
public:
    void lateUpdate() override { follow(); }
};
