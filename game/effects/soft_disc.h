#pragma once
#include <memory>
#include <span>

#include "engine/render/mesh.h"

// A flat disc of radius 1 round the origin, facing up, in rings out from the middle: each
// ring's vertices carry its strength as a grey colour (the middle takes the first ring's).
struct DiscRing {
    float radius;
    float strength;
};
engine::Mesh softDisc(std::span<const DiscRing> rings, int segments);
