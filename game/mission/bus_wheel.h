#pragma once
#include "engine/core/behaviour.h"
#include "engine/vehicle/vehicle_settings.h"

// Puts a wheel's model where the bus's controller has its wheel: suspension travel, steering
// and spin, after everything has moved for the frame. The model is a cylinder along its own
// Y axis, turned here onto the axle.
class BusWheel : public engine::Behaviour {
public:
    engine::Wheel wheel = engine::Wheel::FrontLeft;
    // A trailing axle that only shows: metres behind `wheel`, turning with it.
    float behind = 0.f;

    void lateUpdate() override;
};
