#pragma once

namespace content {
class CityLayout;
}
namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace scenes {

// The lay-bys of the city (group "LayBys"): an asphalt floor and white lines between the bays;
// and in most bays a parked car of the traffic's kinds and colours (group "ParkedCars"), facing
// the way its side of the road drives, solid to the bus. The same cars in the same bays on
// every drive.
void buildParkedCars(engine::Scene& scene, engine::SceneObject& root, const content::CityLayout& city);

}  // namespace scenes
