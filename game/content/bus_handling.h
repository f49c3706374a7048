#pragma once
namespace content {

// How each bus drives and where its cut-scene rig sits; each bus's row in the garage's
// BusCatalog holds one. Longer buses are heavier and brake later; their wheels turn further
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
    float floorHeight = 0.55f;   // ground to the underside of the body at rest
    float axleFraction = 0.62f;  // axle distance as a fraction of the length
    float doorFromFront = 1.6f;  // metres from the front to the middle of the door
};

}  // namespace content
