#pragma once
#include <cstdint>

namespace engine {

// How Rigidbody::addForce reads its vector.
enum class ForceMode : std::uint8_t {
    Force,           // newtons, applied over the next step (mass-dependent)
    Acceleration,    // m/s^2, applied over the next step (ignores mass)
    Impulse,         // N*s, at once (mass-dependent)
    VelocityChange,  // m/s, at once (ignores mass)
};

}  // namespace engine
