#pragma once
#include "engine/core/behaviour.h"

// On the throttle button: one camera shake on the first throttle press after the scene
// starts. The latch is the saved "Shaker", so every such button of a scene shares it.
class CameraShakerOnGas : public engine::Behaviour {
public:
    bool pressing = false;

    void start() override;
    void update() override;
    void onPointerDown() override { pressing = true; }
    void onPointerUp() override { pressing = false; }
};
