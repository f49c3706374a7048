#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace scenes {

// What a bus shows after dark (group "NightLights" on the bus's root, off until the hour
// switches it on): the headlights' beam on the road ahead, brightest near the bus and along
// its middle, and a red glow on the road behind the tail lights, both fading out to the road
// (light_falloff.h; the hour colours them against its road), kept flat on the road under the
// lane paint (FlatOnRoad). `width` and `length` are the body's.
void buildBusNightLights(engine::Scene& scene, engine::SceneObject& bus, float width, float length);

}  // namespace scenes
