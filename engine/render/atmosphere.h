#pragma once
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// Ambient light, distance fog and sky of a scene (the first active one counts; defaults
// without). The sky is a gradient from the fog's colour at the horizon to `skyZenith`
// overhead, with the sun where the scene's light comes from; far objects fade into the sky's
// colour behind them, so the world ends in the sky and not in a band of fog.
class Atmosphere final : public Component {
public:
    Vec3 ambient{0.42f, 0.46f, 0.55f};
    bool fog = true;
    // Unset: the camera's sky colour, so that what lies far away fades into the sky.
    std::optional<Vec3> fogColor;
    float fogStart = 60.f;  // metres; full fog at the quality level's draw distance
    bool sky = true;        // off: the camera's clear colour behind everything
    // Overhead; the sky shades to it from the horizon (the fog's colour, else the clear colour).
    Vec3 skyZenith{0.30f, 0.52f, 0.86f};
    float sunGlow = 1.f;  // 0: no sun drawn
    // Share of the sky that clouds cover, 0 (clear) to 1 (overcast), and their colour. They
    // thin out toward the horizon, so the far world still fades into the sky's own colour.
    float clouds = 0.f;
    Vec3 cloudColor{1.f};
};

}  // namespace engine
