#pragma once

namespace content {
class CityLayout;
}
namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace scenes {

// Street lamps along the roads (group "StreetLamps": per lamp a pole, an arm and a "Head"),
// and under them the pools of light on the road (group "LampPools", off until the hour
// switches it on): a flat disc per lamp whose light fades from its middle out to the road, in
// place of one real light per lamp.
void buildStreetLamps(engine::Scene& scene, engine::SceneObject& root, const content::CityLayout& city);

}  // namespace scenes
