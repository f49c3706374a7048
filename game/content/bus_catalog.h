#pragma once
#include <array>
#include <string_view>

#include "engine/core/math.h"

namespace content {

// One bus model: its body, its cut-scene rig and how it drives. The scene builder makes a
// template from it; the running bus never edits these numbers.
struct BusSettings {
    std::string_view name;
    // Body, metres: the box collider and the shell.
    float length = 11.f;
    float width = 2.5f;
    float height = 3.0f;
    float floorHeight = 0.55f;  // ground to the underside of the body at rest
    engine::Vec4 colour{1.f};
    engine::Vec4 stripe{1.f};
    // Handling.
    float mass = 11000.f;            // kg
    float engineForce = 26000.f;     // N at the driven wheels, full throttle
    float brakeForce = 900.f;        // per wheel, the vehicle package's brake units
    float maxSteerDegrees = 32.f;    // at walking pace; less at speed
    float topSpeedKmh = 60.f;
    float wheelBaseFraction = 0.62f; // axle distance as a fraction of the length
    float wheelRadius = 0.5f;
    // Where the front door is, from the front of the bus, metres.
    float doorFromFront = 1.6f;
};

inline constexpr int kBusCount = 6;

// Bus v (the saved "Vehicle", 1 to 6) is entry v - 1.
const std::array<BusSettings, kBusCount>& busCatalog();

}  // namespace content
