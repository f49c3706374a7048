#pragma once
#include "engine/core/math.h"

namespace engine {

// One wheel as the renderer draws it (world space).
struct WheelPose {
    Vec3 position{0.f};                 // wheel centre
    Quat rotation{1.f, 0.f, 0.f, 0.f};  // body rotation, then steer about up, then spin about the axle
    float steerDegrees = 0.f;           // positive turns towards the bus's right
    float spinDegrees = 0.f;            // 0..360, turning forward while rolling forward
    float radius = 0.f;
    bool grounded = false;
};

}  // namespace engine
