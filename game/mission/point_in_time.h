#pragma once
#include "engine/core/math.h"

// One recorded pose of the bus, as the rewind plays it back.
class PointInTime {
public:
    PointInTime(const engine::Vec3& _position, const engine::Quat& _rotation)
        : position(_position), rotation(_rotation) {}

    engine::Vec3 position;  // world
    engine::Quat rotation;  // world
};
