#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// A light at its object's place, shining every way and fading to nothing at `range` metres.
// The renderer lights with it only what is a few metres across (a car, a person, a tree): it
// works the light out at the vertices, and on a wall or a road they lie too far apart for a
// pool of light between them. Of all the lights, only the few nearest the view shine.
class PointLight final : public Component {
public:
    Vec3 color{1.f, 0.86f, 0.6f};
    float intensity = 1.f;
    float range = 10.f;
};

// A light as a frame draws it: its colour already weighed by its intensity and its fade.
struct ShiningLight {
    Vec3 position{0.f};
    Vec3 color{0.f};
    float range = 1.f;
};

// The `count` lights nearest `focus`, nearest first. Each is faded out as it comes as far from
// the focus as the nearest one left out, so that a light taking another's place shows no jump.
std::vector<ShiningLight> nearestLights(const std::vector<PointLight*>& lights, const Vec3& focus,
                                        std::size_t count);

}  // namespace engine
