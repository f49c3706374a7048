#pragma once

namespace engine {

// Smooth 1D gradient noise in about -1..1, continuous with a continuous slope; different
// seeds give unrelated curves. Pure function of its arguments.
float smoothNoise(float x, float seed);

}  // namespace engine
