#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
}

// Rain around the camera: its children are the streaks, each falling and coming back at the
// top, spread over a box that moves with the camera so the rain never runs out ahead.
class RainFall : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> view;      // the driving camera; rain falls around whichever draws
    float fallSpeed = 16.f;                // metres per second of game time
    engine::Vec3 reach{26.f, 14.f, 26.f};  // size of the box around the camera

    void start() override;
    void lateUpdate() override;

private:
    std::vector<engine::Vec3> drops_;  // world positions
};
