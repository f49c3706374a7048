#pragma once
#include <memory>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace scenes {

// Flat patches of light on the road, facing up, with the light's strength (0 at the rim, 1 at
// the brightest) in every vertex's colour, grey; `shadeLight` turns them into colours.

// A disc of radius 1 round the origin, brightest in the middle; the far one has fewer segments.
std::shared_ptr<const engine::Mesh> poolOfLight(bool far = false);
// A fan from `nearWidth` wide at z = 0 to `farWidth` at z = `reach`, brightest along its middle
// and near its start, fading out to its sides and its far end.
std::shared_ptr<const engine::Mesh> beamOfLight(float nearWidth, float farWidth, float reach);

// The same patch in the colour of `light` at each vertex's strength: black (adds nothing) at 0.
std::shared_ptr<const engine::Mesh> shadeLight(const engine::Mesh& strengths, const engine::Vec3& light);

}  // namespace scenes
