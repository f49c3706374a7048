#pragma once
#include <array>

#include "engine/core/math.h"

namespace engine {

enum class Wheel : int { FrontLeft = 0, FrontRight = 1, RearLeft = 2, RearRight = 3 };
inline constexpr int kWheelCount = 4;

// What a bus is made of; content tables fill one per model. The running BusController reads it
// and never edits it. Object space: x right, y up, z forward; the pivot rests on the road.
struct VehicleSettings {
    float mass = 12000.f;                // kg
    Vec3 size{2.5f, 2.7f, 11.f};         // body box, m
    Vec3 bodyCenter{0.f, 1.85f, 0.f};    // centre of the body box
    Vec3 centerOfMass{0.f, 0.75f, 0.f};  // low: engine and floor carry the weight
    float engineForce = 27000.f;         // N at the driven (rear) wheels, full throttle
    float reverseForce = 14000.f;        // N
    float topSpeedKmh = 60.f;
    float reverseTopSpeedKmh = 15.f;
    float brakeForce = 66000.f;       // N over all four wheels at full brake
    float handbrakeForce = 50000.f;   // N over the rear wheels
    float coastDrag = 0.02f;          // rolling resistance when off the pedals, fraction of weight
    float holdSpeed = 0.4f;           // m/s: below this, off the throttle, the brakes hold the bus
    float steerAngle = 35.f;          // degrees of the front wheels at standstill
    float highSpeedSteerAngle = 9.f;  // degrees at top speed
    float steerSpeed = 80.f;          // degrees per second the front wheels turn
    float wheelRadius = 0.5f;         // m
    float wheelWidth = 0.32f;         // m (drawing only)
    // Where each suspension is mounted, object space (front left, front right, rear left, rear right).
    std::array<Vec3, 4> wheelMounts{Vec3{-1.05f, 0.82f, 3.4f}, Vec3{1.05f, 0.82f, 3.4f},
                                    Vec3{-1.05f, 0.82f, -2.6f}, Vec3{1.05f, 0.82f, -2.6f}};
    float suspensionRest = 0.4f;       // m
    float suspensionStiffness = 30.f;  // per unit of chassis mass
    float dampingCompression = 4.5f;
    float dampingRelaxation = 5.5f;
    float suspensionTravel = 0.25f;  // m
    float frictionSlip = 1.6f;       // tyre grip
    float rollInfluence = 0.04f;     // how much cornering force rolls the body (0: none)
};

}  // namespace engine
