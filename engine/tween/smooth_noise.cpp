#include "engine/tween/smooth_noise.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// A well-mixed 32-bit hash of a lattice point and the seed's bits.
std::uint32_t hash(std::int32_t i, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(i) * 0x9E3779B1u ^ seed * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// Gradient at a lattice point, in -1..1.
float gradient(std::int32_t i, std::uint32_t seed) {
    return static_cast<float>(hash(i, seed) & 0xFFFFu) / 32767.5f - 1.f;
}

float fade(float t) { return t * t * t * (t * (t * 6.f - 15.f) + 10.f); }

}  // namespace

float smoothNoise(float x, float seed) {
    const std::uint32_t s = std::bit_cast<std::uint32_t>(seed);
    const float cell = std::floor(x);
    const auto i = static_cast<std::int32_t>(cell);
    const float d = x - cell;
    const float a = gradient(i, s) * d;
    const float b = gradient(i + 1, s) * (d - 1.f);
    // A gradient noise peaks at half its gradients' range; scale it to about -1..1.
    return 2.f * (a + (b - a) * fade(d));
}

}  // namespace engine
