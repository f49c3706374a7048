#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace traffic {

// The look of a car: its body in its colour, and the glass and wheels in dark grey, two
// meshes shared by every car of its kind. The object's origin is on the ground at its centre.
engine::SceneObject& buildCarModel(engine::Scene& scene, engine::SceneObject& parent, int kind, int colour);
// The lamps of a car driving after dark: head lamps and tail lamps that glow (a child "Lamps").
void addCarLamps(engine::Scene& scene, engine::SceneObject& car, int kind);
// A car's solid box, from the ground up to its roof: it stands on the road.
void addCarCollider(engine::SceneObject& car, int kind);

}  // namespace traffic
