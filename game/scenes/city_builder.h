#pragma once
#include "engine/core/math.h"

namespace content {
class CityLayout;
}
namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace scenes {

// The city of the driving scene from its layout: the ground slab, roads with lane markings,
// pavements with lay-bys of parked cars, buildings, parks and trees, walls at the edges, and the
// quay with the water beyond it. `litWindows` is the share of the buildings' window panes that
// light up after dark (0 by day: none are built). Returns the water object (tag "Water", a
// trigger volume below the surface).
engine::SceneObject& buildCity(engine::Scene& scene, const content::CityLayout& city, float litWindows = 0.f);

}  // namespace scenes
