#pragma once
#include <array>

#include "game/content/bus_catalog.h"

namespace content {

// How each bus drives and where its cut-scene rig sits; its body size and colours are in
// the garage's BusCatalog. Longer buses are heavier and brake later; their wheels turn further
// so that every bus can take a corner of the city's grid in about the same circle (9 m), but
// a long one swings its tail wider. The later buses pull harder and run a little faster; the
// midi is light and nimble, the double-decker (bus 3) heavy and slower at the top.
struct BusHandling {
    float mass = 11000.f;          // kg
    float engineForce = 26000.f;   // N at the driven wheels, full throttle
    float brakeForce = 60000.f;    // N over all four wheels at full brake
    float maxSteerDegrees = 32.f;  // at walking pace; less at speed
    float topSpeedKmh = 60.f;
    float wheelRadius = 0.5f;
    float floorHeight = 0.55f;     // ground to the underside of the body at rest
    float axleFraction = 0.62f;    // axle distance as a fraction of the length
    float doorFromFront = 1.6f;    // metres from the front to the middle of the door
};

// Bus v (the saved "Vehicle", 1 to 6) is entry v - 1.
inline constexpr std::array<BusHandling, BusCatalog::kCount> kBusHandling{{
    {8200.f, 21000.f, 46000.f, 36.f, 58.f, 0.46f, 0.52f, 0.58f, 1.3f},
    {10800.f, 26000.f, 59000.f, 37.f, 60.f, 0.50f, 0.55f, 0.61f, 1.6f},
    {12600.f, 29500.f, 66000.f, 38.f, 56.f, 0.52f, 0.57f, 0.60f, 1.6f},
    {12200.f, 30500.f, 68000.f, 39.f, 62.f, 0.52f, 0.58f, 0.62f, 1.7f},
    {12800.f, 33500.f, 72000.f, 40.f, 64.f, 0.52f, 0.60f, 0.63f, 1.7f},
    {15000.f, 38000.f, 84000.f, 44.f, 64.f, 0.52f, 0.60f, 0.60f, 1.8f},
}};

inline const BusHandling& busHandling(int number) {
    const int index = number < 1 ? 0 : (number > BusCatalog::kCount ? BusCatalog::kCount - 1 : number - 1);
    return kBusHandling[static_cast<std::size_t>(index)];
}

}  // namespace content
