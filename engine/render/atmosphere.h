#pragma once
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// Ambient light and distance fog of a scene (the first active one counts; defaults without).
class Atmosphere final : public Component {
public:
    Vec3 ambient{0.42f, 0.46f, 0.55f};
    bool fog = true;
    // Unset: the camera's sky colour, so that what lies far away fades into the sky.
    std::optional<Vec3> fogColor;
    float fogStart = 60.f;   // metres; full fog at the quality level's draw distance
    // Set: the sky shades from the camera's clear colour at the horizon to this overhead.
    std::optional<Vec3> skyTop;
};

}  // namespace engine
